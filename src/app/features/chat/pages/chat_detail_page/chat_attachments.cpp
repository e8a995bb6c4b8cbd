/*
 * Runs the attachment and camera choices of a chat: an option starts a picker, a capture or an
 * action supplied through the inputs. Videos and files are checked against the size limits from
 * the settings and sent, gallery pictures are checked and handed to the composer, and camera
 * photos are sent unchecked. The work runs in detached coroutines that may outlive this object, so
 * they test a QPointer after a wait before they touch it again. Showing a dialog further needs
 * mounted().
 */
#include "features/chat/pages/chat_detail_page/chat_attachments.h"

#include <QFileInfo>
#include <QUrl>

#include "core/services/api/system_settings.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/attachment_options.h"
#include "features/chat/pages/chat_detail_page/attachment_rules.h"
#include "features/chat/pages/chat_detail_page/chat_composer.h"
#include "features/chat/pages/chat_detail_page/chat_timeline.h"
#include "features/chat/providers/message_list_provider.h"
#include "features/chat/services/attachment_picker.h"
#include "features/chat/services/camera_capture.h"
#include "shared/widgets/app_dialogs.h"

namespace lanmere {

namespace {

const QUrl kSizeDialog(QStringLiteral("qrc:/Lanmere/Chat/pages/chat_detail_page/FileSizeExceededDialog.qml"));
const QString kImageKind = QStringLiteral("图片");
const QString kVideoKind = QStringLiteral("视频");
const QString kFileKind = QStringLiteral("文件");

std::int64_t fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

ChatAttachments::ChatAttachments(ProviderContainer &container, Inputs inputs, QObject *parent)
    : QObject(parent), m_container(container), m_inputs(std::move(inputs)), m_captureTimer(container.scheduler())
{
}

ChatAttachments::~ChatAttachments() = default;

QVariantList ChatAttachments::options() const
{
    return AttachmentOption::toVariantList(AttachmentOption::optionsFor(m_inputs.chatType));
}

QVariantList ChatAttachments::captureOptions() const
{
    return AttachmentOption::toVariantList(AttachmentOption::captureOptions());
}

DialogAttachmentPicker *ChatAttachments::dialogPicker() const
{
    // Null when the provided picker is of another class, so callers have to test the result. The
    // pointer is borrowed and does not keep the picker alive.
    return qobject_cast<DialogAttachmentPicker *>(m_container.read(attachmentPickerProvider).get());
}

void ChatAttachments::_showAttachmentOptions()
{
    if (mounted())
        Q_EMIT sheetRequested();
}

void ChatAttachments::chooseOption(const QString &value)
{
    if (!mounted())
        return;
    // Only what this chat's sheet offers runs.
    const QList<AttachmentOption> offered = AttachmentOption::optionsFor(m_inputs.chatType);
    if (std::none_of(offered.cbegin(), offered.cend(), [&](const AttachmentOption &entry) { return entry.value == value; }))
        return;
    // Three values are handled here; the others offered, such as "location", run the action
    // supplied under the same name. One without an entry, or with an empty function, does nothing.
    if (value == QLatin1String("gallery"))
        startDetached(_pickFromGallery());
    else if (value == QLatin1String("camera"))
        _takePhotoOrVideo();
    else if (value == QLatin1String("file"))
        startDetached(_pickFile());
    else if (const auto action = m_inputs.actions.find(value); action != m_inputs.actions.end() && action->second)
        action->second();
}

QCoro::Task<SystemSettings> ChatAttachments::settings()
{
    // The container is read before the wait and no member is used after it; callers test their own
    // pointer when the answer comes.
    QCoro::Task<SystemSettings> reading = m_container.read(systemSettingsServiceProvider)->getSettings();
    co_return co_await std::move(reading);
}

void ChatAttachments::scrollToNewest()
{
    if (m_inputs.timeline)
        m_inputs.timeline->_scrollToBottom();
}

// --- Gallery and files ----------------------------------------------------------------------

QCoro::Task<std::optional<ChatAttachments::Picked>> ChatAttachments::pick(QPointer<ChatAttachments> self, bool media)
{
    // The local shared pointer keeps the picker alive while its choice is open, even if this
    // object goes away.
    const std::shared_ptr<AttachmentPicker> picker = self->m_container.read(attachmentPickerProvider);
    QCoro::Task<QStringList> picking = media ? picker->pickMedia() : picker->pickFiles();
    const QStringList paths = co_await std::move(picking);
    // An empty pick ends here, before the settings are asked for.
    if (!self || paths.isEmpty())
        co_return std::nullopt;
    QCoro::Task<SystemSettings> reading = self->settings();
    const SystemSettings limits = co_await std::move(reading);
    if (!self)
        co_return std::nullopt;
    // The limits travel with the paths, so the callers' loops run without another wait and test
    // self just once, before they start.
    co_return Picked{paths, limits.maxImageSize, limits.maxVideoSize, limits.maxFileSize};
}

QCoro::Task<> ChatAttachments::_pickFromGallery()
{
    QPointer<ChatAttachments> self(this);
    QCoro::Task<std::optional<Picked>> picking = pick(self, true);
    const std::optional<Picked> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    const std::shared_ptr<MessageListNotifier> list = self->m_container.read(messageListProvider(self->m_inputs.chatId));
    for (const QString &path : picked->paths) {
        const std::int64_t size = fileSize(path);
        if (attachments::galleryKindOf(path) == attachments::SendKind::Video) {
            // Each video is started without waiting for the one before, and the list preview
            // changes at once rather than after the upload. Sending does not ask for mounted();
            // only the dialog does.
            if (attachments::withinLimit(size, picked->maxVideoSize)) {
                startDetached(list->sendVideoMessage(path));
                self->m_inputs.composer->_updateChatListPreview(ChatListPreview::video());
            } else if (self->mounted()) {
                // The settings give limits in mebibytes while the dialog takes bytes: a limit of
                // 100 is passed as 104857600.
                self->_showFileSizeExceededDialog(size, attachments::limitBytes(picked->maxVideoSize), kVideoKind);
            }
            continue;
        }
        // A picture over the limit is skipped alone: of three picks with the second too large, the
        // first and third still reach the composer.
        if (!attachments::withinLimit(size, picked->maxImageSize)) {
            if (self->mounted())
                self->_showFileSizeExceededDialog(size, attachments::limitBytes(picked->maxImageSize), kImageKind);
            continue;
        }
        if (!self->mounted())
            continue;
        // A picture whose size cannot be read still goes; its bubble takes the no-size box.
        const std::optional<QSize> pixels = attachments::imagePixelSize(path);
        // Pending pictures use 0 by 0 for an unknown size, whereas sendImageMessage in capture
        // takes empty optionals.
        self->m_inputs.composer->addPendingImages({{path, pixels ? pixels->width() : 0, pixels ? pixels->height() : 0}});
    }
}

QCoro::Task<> ChatAttachments::_pickFile()
{
    QPointer<ChatAttachments> self(this);
    QCoro::Task<std::optional<Picked>> picking = pick(self, false);
    const std::optional<Picked> picked = co_await std::move(picking);
    if (!self || !picked)
        co_return;
    const std::shared_ptr<MessageListNotifier> list = self->m_container.read(messageListProvider(self->m_inputs.chatId));
    for (const QString &path : picked->paths) {
        const std::int64_t size = fileSize(path);
        // One limit holds for whatever is picked here, so a video chosen as a file is measured
        // against maxFileSize, not maxVideoSize.
        if (attachments::withinLimit(size, picked->maxFileSize)) {
            startDetached(list->sendFileMessage(path, QFileInfo(path).fileName()));
            self->m_inputs.composer->_updateChatListPreview(ChatListPreview::pickedFile());
        } else if (self->mounted()) {
            self->_showFileSizeExceededDialog(size, attachments::limitBytes(picked->maxFileSize), kFileKind);
        }
    }
    if (self->mounted())
        self->scrollToNewest();
}

// Opened once for each file over its limit and not waited for, so two oversized picks ask for two
// dialogs.
void ChatAttachments::_showFileSizeExceededDialog(std::int64_t size, std::int64_t limit, const QString &kind)
{
    const attachments::SizeExceededTexts texts = attachments::sizeExceededTexts(size, limit, kind);
    m_container.read(appDialogsProvider)
        ->open(kSizeDialog, {{QStringLiteral("title"), texts.title},
                             {QStringLiteral("text"), texts.text},
                             {QStringLiteral("hint"), texts.hint}});
}

// --- Camera ----------------------------------------------------------------------------------

void ChatAttachments::_takePhotoOrVideo()
{
    if (mounted())
        Q_EMIT captureSheetRequested();
}

void ChatAttachments::chooseCapture(const QString &choice)
{
    // Other strings are refused before the capturing flag is raised, since only a started capture
    // lowers it again.
    if (!mounted() || (choice != QLatin1String("photo") && choice != QLatin1String("video")))
        return;
    if (m_inputs.setCapturingFromCamera)
        m_inputs.setCapturingFromCamera(true);
    // A timer left from the previous capture would lower the flag in the middle of this one, for
    // example when a second photo is begun within kCaptureResumeGrace.
    m_captureTimer.cancel();
    startDetached(capture(choice == QLatin1String("video")));
}

QCoro::Task<> ChatAttachments::capture(bool video)
{
    QPointer<ChatAttachments> self(this);
    const std::shared_ptr<CameraCapture> camera = m_container.read(cameraCaptureProvider);
    QCoro::Task<std::optional<QString>> capturing = video ? camera->recordVideo() : camera->takePhoto();
    const std::optional<QString> path = co_await std::move(capturing);
    if (!self)
        co_return;
    // Without a path, or once no longer mounted, nothing is sent, but control still goes on to
    // endCapture.
    if (path && self->mounted()) {
        const std::shared_ptr<MessageListNotifier> list = self->m_container.read(messageListProvider(self->m_inputs.chatId));
        if (video) {
            const std::int64_t size = fileSize(*path);
            QCoro::Task<SystemSettings> reading = self->settings();
            // This second wait needs its own test of self; returning there also skips endCapture,
            // which would use members of a destroyed object.
            const SystemSettings limits = co_await std::move(reading);
            if (!self)
                co_return;
            if (self->mounted() && attachments::withinLimit(size, limits.maxVideoSize)) {
                startDetached(list->sendVideoMessage(*path));
                self->m_inputs.composer->_updateChatListPreview(ChatListPreview::video());
                self->scrollToNewest();
            } else if (self->mounted()) {
                // Still mounted here means that the size was over the limit; when unmounted, the
                // video is dropped without a dialog.
                self->_showFileSizeExceededDialog(size, attachments::limitBytes(limits.maxVideoSize), kVideoKind);
            }
        } else {
            // Photos have no size check; one that cannot be read goes without its size.
            const std::optional<QSize> pixels = attachments::imagePixelSize(*path);
            startDetached(list->sendImageMessage(*path, std::nullopt,
                                                 pixels ? std::optional<std::int64_t>(pixels->width()) : std::nullopt,
                                                 pixels ? std::optional<std::int64_t>(pixels->height()) : std::nullopt));
            self->m_inputs.composer->_updateChatListPreview(ChatListPreview::image());
            self->scrollToNewest();
        }
    }
    // Reached after a send, an oversized video and a capture without a path alike; otherwise the
    // flag raised in chooseCapture would stay up.
    self->endCapture();
}

// A resume soon after the camera closes only refreshes the details, not the whole list.
void ChatAttachments::endCapture()
{
    // A capture may finish after dispose(), and starting the timer then would undo the cancel made
    // there.
    if (m_disposed)
        return;
    m_captureTimer.start(kCaptureResumeGrace, [this] {
        if (m_inputs.setCapturingFromCamera)
            m_inputs.setCapturingFromCamera(false);
    });
}

// Cancelling also drops a pending call that lowers the capturing flag, so setCapturingFromCamera
// is not called by the timer after this point.
void ChatAttachments::dispose()
{
    m_disposed = true;
    m_captureTimer.cancel();
}

} // namespace lanmere
