#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "core/services/api/chat_type.h"
#include "core/utils/scheduler.h"
#include "features/chat/services/attachment_picker.h"

namespace lanmere {

class ChatComposer;
class ChatTimeline;
class ProviderContainer;
struct SystemSettings;

// The attach button's sheet and the sends it starts from picked files: pictures and videos
// from the gallery (pictures wait in the composer), the camera, files, and the size dialog for
// a file over the server's limit. The other choices (meeting, location, red packet, transfer,
// favourites) run the actions the page gives.
class ChatAttachments : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the conversation page")
    // The sheet's choices for this chat: value, label, glyph, imageAsset, color.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(QVariantList captureOptions READ captureOptions CONSTANT)
    // The file dialogs the view shows for the picker; null when picks come from elsewhere.
    Q_PROPERTY(lanmere::DialogAttachmentPicker *dialogPicker READ dialogPicker CONSTANT)
public:
    static constexpr Scheduler::Duration kCaptureResumeGrace{3000};

    struct Inputs
    {
        QString chatId;
        ChatType chatType = ChatType::Private;
        std::function<bool()> mounted;
        std::function<void(bool)> setCapturingFromCamera;
        ChatComposer *composer = nullptr;
        ChatTimeline *timeline = nullptr;
        // The sheet's choices that other parts of the page run, by value.
        std::map<QString, std::function<void()>> actions;
    };

    ChatAttachments(ProviderContainer &container, Inputs inputs, QObject *parent = nullptr);
    ~ChatAttachments() override;

    QVariantList options() const;
    QVariantList captureOptions() const;
    DialogAttachmentPicker *dialogPicker() const;

    // The composer's attach button: the view opens the sheet (sheetRequested).
    Q_INVOKABLE void _showAttachmentOptions();
    // A choice of the sheet, once the sheet has closed.
    Q_INVOKABLE void chooseOption(const QString &value);
    // The camera sheet's choice, "photo" or "video".
    Q_INVOKABLE void chooseCapture(const QString &choice);

    QCoro::Task<> _pickFromGallery();
    // The camera sheet opens (captureSheetRequested); its choice comes to chooseCapture().
    void _takePhotoOrVideo();
    QCoro::Task<> _pickFile();
    // Sizes in bytes; kind is the noun shown ("图片", "视频", "文件").
    void _showFileSizeExceededDialog(std::int64_t size, std::int64_t limit, const QString &kind);

    // The page went: the camera flag's timer stops.
    void dispose();

Q_SIGNALS:
    void sheetRequested();
    void captureSheetRequested();

private:
    // What a pick gave, with the server's limits (whole MiB).
    struct Picked
    {
        QStringList paths;
        std::int64_t maxImageSize = 0;
        std::int64_t maxVideoSize = 0;
        std::int64_t maxFileSize = 0;
    };

    bool mounted() const { return m_inputs.mounted && m_inputs.mounted(); }
    QCoro::Task<SystemSettings> settings();
    // Pictures and videos (`media`) or files, with the limits; none when nothing was picked.
    static QCoro::Task<std::optional<Picked>> pick(QPointer<ChatAttachments> self, bool media);
    QCoro::Task<> capture(bool video);
    void endCapture();
    void scrollToNewest();

    ProviderContainer &m_container;
    Inputs m_inputs;
    SingleTimer m_captureTimer;
    bool m_disposed = false;
};

} // namespace lanmere
