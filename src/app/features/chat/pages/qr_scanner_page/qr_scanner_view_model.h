#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/platform/qr_scanner.h"
#include "core/ui/view_model.h"
#include "core/utils/scheduler.h"
#include "features/chat/pages/qr_scanner_page/scanned_user.h"

namespace lanmere {

class ApiClient;
class AppRouter;
class AppSnackBar;
class ChatListNotifier;
class ChatService;
class ContactListNotifier;
class CurrentUserUuid;
template <typename T>
class OneShot;

// Reads a QR code from the camera or from a picked picture and acts on it: a sign-in code
// opens the desktop-login confirmation, a group code joins the group or channel, a user code
// opens the private chat with a contact or offers the user sheet. While one text is handled
// (busy), detections and picks are ignored. Results replace this page in the router.
class QRScannerViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)
    // The torch button works only where the running camera has a torch.
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY changed)
    // The view's video output that shows the camera.
    Q_PROPERTY(QObject *preview READ preview WRITE setPreview NOTIFY changed)
    // The error view: shown only for a failure of a known kind.
    Q_PROPERTY(bool hasScannerError READ hasScannerError NOTIFY changed)
    Q_PROPERTY(QString scannerErrorText READ scannerErrorMessage NOTIFY changed)
    Q_PROPERTY(QString scannerErrorDetail READ scannerErrorDetail NOTIFY changed)
    // The user sheet's user while it is asked for.
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY changed)
    Q_PROPERTY(lanmere::ScannedUser sheetUser READ sheetUser NOTIFY changed)

public:
    // What the user sheet answers.
    enum class ScanAction { addFriend, viewProfile, cancel };

    static constexpr Scheduler::Duration kRepeatWindow{2000};
    static constexpr Scheduler::Duration kResumeDelay{350};
    static const QString kConfirmPage; // "DeviceLoginConfirmPage"

    explicit QRScannerViewModel(QObject *parent = nullptr);
    ~QRScannerViewModel() override;

    bool torchOn() const { return m_torchOn; }
    bool torchAvailable() const { return m_scanner && m_scanner->hasTorch(); }
    QObject *preview() const { return m_preview; }
    void setPreview(QObject *preview);
    bool hasScannerError() const;
    QString scannerErrorMessage() const;
    QString scannerErrorDetail() const;
    bool sheetOpen() const { return m_sheetOpen; }
    ScannedUser sheetUser() const { return m_sheetUser; }

    // The camera's detection: the raw text of each code seen.
    Q_INVOKABLE void handleDetect(const QStringList &rawValues);
    // "相册识别": asks the view for the file dialog (galleryRequested) unless busy.
    Q_INVOKABLE void pickFromGallery();
    // The file dialog's answer; an empty URL is a cancelled pick.
    Q_INVOKABLE void analyzePicked(const QUrl &file);
    Q_INVOKABLE void toggleTorch();
    // The error view's "重试": starts the camera again without waiting.
    Q_INVOKABLE void retry();
    // The user sheet's answer: "addFriend", "viewProfile", "cancel", or anything else (the sheet
    // was dismissed).
    Q_INVOKABLE void answerSheet(const QString &action);

Q_SIGNALS:
    void changed();
    void galleryRequested();

protected:
    void attach(ProviderContainer &container) override;
    void onFirstFrameShown() override;

private:
    using Self = QPointer<QRScannerViewModel>;

    bool shouldIgnore(const QString &candidate);
    void showBar(const QString &text);
    void resumeScanner();
    void replaceWith(const QString &location);

    static QCoro::Task<> processRawValue(Self self, QString text);
    static QCoro::Task<> handleText(Self self, QString text);
    static QCoro::Task<> handleUser(Self self, QString uuid);
    static QCoro::Task<> openPrivateChat(Self self, ScannedUser user);
    static QCoro::Task<> joinGroupByInviteLink(Self self, QString code);
    static QCoro::Task<> confirmDesktopLogin(Self self, QString ticket);
    static QCoro::Task<> analyze(Self self, QString path);
    static QCoro::Task<std::optional<ScanAction>> askSheet(Self self, ScannedUser user);

    std::shared_ptr<QrScanner> m_scanner;
    std::unique_ptr<SingleTimer> m_resume;
    std::shared_ptr<ApiClient> m_api;
    std::shared_ptr<ChatService> m_chats;
    std::shared_ptr<ChatListNotifier> m_chatList;
    std::shared_ptr<ContactListNotifier> m_contacts;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<CurrentUserUuid> m_ownUuid;
    QPointer<QObject> m_preview;
    bool m_torchOn = false;
    std::optional<QString> m_lastText;
    Scheduler::TimePoint m_lastAt{};
    bool m_sheetOpen = false;
    ScannedUser m_sheetUser;
    std::shared_ptr<OneShot<std::optional<ScanAction>>> m_sheetAnswer;
    bool m_closing = false;
};

} // namespace lanmere
