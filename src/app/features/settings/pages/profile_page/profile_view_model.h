#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/services/api/auth_service.h"
#include "core/ui/state_feed.h"
#include "core/ui/view_model.h"

namespace lanmere {

class AppDialogs;
class AppRouter;
class AppSnackBar;
class FrameClock;
class ProfileAvatarChange;
class ProfileUsernameCheck;
class SystemSettingsNotifier;

// The signed-in user's own profile as they edit it: display name, user name (checked while
// typed) and bio, the avatar's sheet, the own QR code and the invitation link. The fields are
// filled once from the session and then keep what the user typed; what the header shows
// follows the session. "done" sends all three fields and closes the editor.
class ProfileViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    // The window the page is in: the embedded editor closes the panel after its next frame.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QVariant texts READ texts NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString bio READ bio WRITE setBio NOTIFY bioChanged)
    // "none", "checking", "available" or "taken".
    Q_PROPERTY(QString usernameStatus READ usernameStatus NOTIFY usernameStatusChanged)
    // The header: the session's user.
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY changed)
    Q_PROPERTY(QString nicknameColor READ nicknameColor NOTIFY changed)
    Q_PROPERTY(QString premiumType READ premiumType NOTIFY changed)
    // The membership card's three colours; empty while it is not shown.
    Q_PROPERTY(QList<QColor> premiumGradient READ premiumGradient NOTIFY changed)
    // A save, an avatar upload or an avatar removal runs.
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    static constexpr Scheduler::Duration kFrameLimit{200};

    explicit ProfileViewModel(QObject *parent = nullptr);
    ~ProfileViewModel() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QVariant texts() const;
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString username() const { return m_username; }
    void setUsername(const QString &typed);
    QString bio() const { return m_bio; }
    void setBio(const QString &bio);
    QString usernameStatus() const;
    QString displayName() const;
    QString avatarUrl() const;
    QString nicknameColor() const;
    QString premiumType() const;
    QList<QColor> premiumGradient() const;
    bool saving() const { return m_saving; }

    // The three gradient colours of a tier's card.
    static QList<QColor> premiumGradientOf(const QString &tier);

    // "done": ignored while saving.
    Q_INVOKABLE void save();
    // "@" and the field's text as it stands.
    Q_INVOKABLE void copyUsername();
    Q_INVOKABLE void copyInviteLink();
    // The avatar block: a selection tick, then avatarSheetRequested.
    Q_INVOKABLE void changeAvatar();
    // The tick of a sheet row or an action row, before its action.
    Q_INVOKABLE void selectionClick();
    Q_INVOKABLE void pickAvatar(const QUrl &file);
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void deleteAvatar();
    Q_INVOKABLE void showQrCode();
    Q_INVOKABLE void openPersonalization();

Q_SIGNALS:
    void windowChanged();
    void changed();
    void nameChanged();
    void usernameChanged();
    void bioChanged();
    void usernameStatusChanged();
    void savingChanged();
    void avatarSheetRequested();

protected:
    void attach(ProviderContainer &container) override;

private:
    const User *user() const;
    void setSaving(bool saving);
    QCoro::Task<> saveProfile();
    QCoro::Task<bool> confirmUsernameChange(QString username);
    QCoro::Task<> copyLink();
    void closeEditor();

    QString m_name;
    QString m_username;
    QString m_bio;
    bool m_saving = false;
    QPointer<QQuickWindow> m_window;

    StateFeed<AuthService> m_session;
    std::unique_ptr<ProfileUsernameCheck> m_check;
    std::unique_ptr<ProfileAvatarChange> m_avatar;
    std::shared_ptr<AppSnackBar> m_bars;
    std::shared_ptr<AppDialogs> m_dialogs;
    std::shared_ptr<AppRouter> m_router;
    std::shared_ptr<SystemSettingsNotifier> m_settings;
    std::shared_ptr<FrameClock> m_frames;
};

} // namespace lanmere
