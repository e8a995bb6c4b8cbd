/*
 * Holds the draft of a post (text, pictures, a video, topics, visibility) and passes itself to
 * runMomentPublish when the user sends it. Choosing media runs in coroutines that test a guarded
 * pointer after a wait before they use the page again. Progress of a run arrives through
 * publishingStarted, uploadStatusChanged and uploadsEnded, and its outcome lands in finishRun,
 * which resets the progress flags and then shows a bar or closes the page. Labels and notices are
 * computed from the members when read, so a method that changes the draft has to emit changed for
 * the page to catch up.
 */
#include "features/moments/pages/moments_page/moment_publish/moment_publish_view_model.h"

#include <QDir>
#include <QFile>

#include "core/router/app_router.h"
#include "core/router/page_kind.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/utils/client_temp_folder.h"
#include "core/utils/video_thumbnailer.h"
#include "features/chat/services/camera_capture.h"
#include "features/moments/pages/moments_page/media_picker/photo_library.h"
#include "features/moments/pages/moments_page/moment_panel_back.h"
#include "features/moments/pages/moments_page/moment_publish/publish_rules.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

namespace {

constexpr quint32 kReviewColour = 0xFFFF9800;

// Reads the user afresh on each call and gives nothing both without a container and when nobody is
// signed in, so callers handle the two alike.
std::optional<User> signedInUser(ProviderContainer *container)
{
    if (!container)
        return std::nullopt;
    return container->read(authServiceProvider)->state().user;
}

} // namespace

const QString MomentPublishViewModel::kUnavailable = QStringLiteral("此功能暂未开放");

MomentPublishViewModel::MomentPublishViewModel(QObject *parent) : ViewModel(parent) {}

MomentPublishViewModel::~MomentPublishViewModel() = default;

void MomentPublishViewModel::setIsDark(bool isDark)
{
    if (m_isDark == isDark)
        return;
    m_isDark = isDark;
    Q_EMIT inputsChanged();
}

void MomentPublishViewModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    Q_EMIT inputsChanged();
}

void MomentPublishViewModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
    Q_EMIT changed();
}

void MomentPublishViewModel::attach(ProviderContainer &container)
{
    // Hot topics are read from this state, so a change of it has to make the page read the chips
    // again.
    m_moments.follow(container, momentProvider, this, [this] { Q_EMIT changed(); });
    // The user getters fall back to defaults while there is no container; this makes the page read
    // them again now that there is one.
    Q_EMIT userChanged();
}

void MomentPublishViewModel::onFirstFrameShown()
{
    Q_EMIT focusRequested();
    std::shared_ptr<SystemSettingsService> settings = container()->read(systemSettingsServiceProvider);
    // The callback holds its own share of the service, which keeps it alive until the settings
    // arrive. Until then m_reviewEnabled is unset and no review notice is given.
    run(settings->getSettings(true), [this, settings](const SystemSettings &current) {
        m_reviewEnabled = current.momentPostReviewEnabled;
        Q_EMIT changed();
    });
}

QString MomentPublishViewModel::uploadStatus() const
{
    return m_uploadStatus.value_or(QStringLiteral("正在上传..."));
}

// An empty string counts as absent, so an empty nickname falls through to the username and an
// empty username to the translated "me".
QString MomentPublishViewModel::displayName() const
{
    const std::optional<User> user = signedInUser(container());
    if (user && !user->nickname.isEmpty())
        return user->nickname;
    if (user && !user->username.isEmpty())
        return user->username;
    return trId("me");
}

QString MomentPublishViewModel::avatarUrl() const
{
    const std::optional<User> user = signedInUser(container());
    return user ? user->avatar.value_or(QString()) : QString();
}

QString MomentPublishViewModel::userId() const
{
    const std::optional<User> user = signedInUser(container());
    return user ? user->id : QString();
}

// Has three results: empty while the setting is unknown, then "review" or "direct".
// reviewNoticeText splits the same cases, so the two have to stay in step.
QString MomentPublishViewModel::reviewNotice() const
{
    if (!m_reviewEnabled)
        return {};
    return *m_reviewEnabled ? QStringLiteral("review") : QStringLiteral("direct");
}

QString MomentPublishViewModel::reviewNoticeText() const
{
    if (!m_reviewEnabled)
        return {};
    return *m_reviewEnabled ? QStringLiteral("当前发布后需要审核") : QStringLiteral("当前发布后将直接显示");
}

QList<QUrl> MomentPublishViewModel::images() const
{
    QList<QUrl> urls;
    for (const QString &path : m_images)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

QUrl MomentPublishViewModel::videoThumbnailUrl() const
{
    // The bytes decide whether there is a thumbnail. Removing or replacing the video clears only
    // them, and the old file path is ignored until new bytes are stored along with a new path.
    return m_videoThumbnail.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_videoThumbnailFile);
}

QList<HotTopicChip> MomentPublishViewModel::hotTopics() const
{
    QList<HotTopicChip> chips;
    if (!m_moments.get())
        return chips;
    for (const Topic &topic : m_moments->state().hotTopics) {
        // A hot topic named "cats" with 12 posts becomes "#cats 🔥 12"; a post count of 0 is left
        // out.
        QString label = QLatin1Char('#') + topic.name;
        if (topic.isHot)
            label += QStringLiteral(" 🔥");
        if (topic.postCount > 0)
            label += QLatin1Char(' ') + QString::number(topic.postCount);
        chips.append({topic.name, label, m_topics.contains(topic.name)});
    }
    return chips;
}

QString MomentPublishViewModel::albumLabel() const
{
    // The 9 is written out here, while pickFromLibrary works from kMaxImages, so a new limit has
    // to be entered in both places.
    return m_images.isEmpty() ? QStringLiteral("相册") : QString::number(m_images.size()) + QStringLiteral("/9");
}

QString MomentPublishViewModel::videoLabel() const
{
    return m_video ? QStringLiteral("已选") : QStringLiteral("视频");
}

QString MomentPublishViewModel::mediaChip() const
{
    if (m_video)
        return QStringLiteral("1");
    return m_images.isEmpty() ? QString() : QString::number(m_images.size());
}

QString MomentPublishViewModel::counter() const
{
    // QString counts UTF-16 units, so an emoji beyond the basic plane adds 2: "hi😀" shows 4.
    return m_text.isEmpty() ? QString() : QString::number(m_text.size());
}

QSizeF MomentPublishViewModel::imageTileSize(int count, qreal pageWidth)
{
    return moment_publish::imageTileSize(count, pageWidth);
}

void MomentPublishViewModel::toggleEmojiPanel()
{
    GlobalHaptics::selection(container());
    // The field gives up the focus only when the panel is about to open, and before the page hears
    // of the new panel state.
    if (!m_showEmojiPanel)
        Q_EMIT releaseFocus();
    m_showEmojiPanel = !m_showEmojiPanel;
    Q_EMIT changed();
}

void MomentPublishViewModel::fieldTapped()
{
    if (!m_showEmojiPanel)
        return;
    m_showEmojiPanel = false;
    Q_EMIT changed();
}

// With the emoji panel open the first tap only closes it; the next one asks for the focus.
void MomentPublishViewModel::areaTapped()
{
    if (m_showEmojiPanel) {
        m_showEmojiPanel = false;
        Q_EMIT changed();
        return;
    }
    // Never a tap that takes the focus from the field: leaving it ends an input method's
    // composition, which drops the words still being composed.
    Q_EMIT focusRequested();
}

FieldEdit MomentPublishViewModel::emojiSelected(const QString &text, int selectionStart, int selectionEnd, int base,
                                                const QString &code) const
{
    return emojiFieldEdit(text, {selectionStart, selectionEnd, base}, code);
}

// The sign goes in through the same edit as an emoji code, so both insertions follow the same
// rules. The draft does not change here: the edit is returned to the caller, and m_text changes
// only through setText.
FieldEdit MomentPublishViewModel::insertMention(const QString &text, int selectionStart, int selectionEnd, int base)
{
    GlobalHaptics::selection(container());
    return emojiSelected(text, selectionStart, selectionEnd, base, QStringLiteral("@"));
}

void MomentPublishViewModel::removeImage(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    GlobalHaptics::selection(container());
    m_images.removeAt(index);
    Q_EMIT changed();
}

// With m_video unset, a thumbnail still being made fails the path check in makeVideoThumbnail and
// cannot turn up after the removal.
void MomentPublishViewModel::removeVideo()
{
    if (!m_video)
        return;
    GlobalHaptics::selection(container());
    m_video.reset();
    m_videoThumbnail.clear();
    Q_EMIT changed();
}

void MomentPublishViewModel::removeTopic(int index)
{
    if (index < 0 || index >= m_topics.size())
        return;
    GlobalHaptics::selection(container());
    m_topics.removeAt(index);
    Q_EMIT changed();
}

void MomentPublishViewModel::sheetOpening()
{
    GlobalHaptics::selection(container());
}

// Keeps names unique by exact match, so a topic both typed and picked from the hot list is held
// once, in the place where it was first added.
void MomentPublishViewModel::addTopic(const QString &name)
{
    if (m_topics.contains(name))
        return;
    m_topics.append(name);
    Q_EMIT changed();
}

// True means that the typed text gave a topic, even one the draft already held; false means it
// gave none and nothing changed.
bool MomentPublishViewModel::addCustomTopic(const QString &typed)
{
    const std::optional<QString> topic = moment_publish::customTopic(typed);
    if (!topic)
        return false;
    addTopic(*topic);
    return true;
}

void MomentPublishViewModel::pickHotTopic(const QString &name)
{
    GlobalHaptics::selection(container());
    addTopic(name);
}

// Finds the option by its wire number. An unknown number or the current choice changes nothing and
// emits nothing.
void MomentPublishViewModel::chooseVisibility(int wire)
{
    GlobalHaptics::selection(container());
    for (const VisibilityOption &option : VisibilityOption::all()) {
        if (option.wire() == wire && option.visibility != m_visibility) {
            m_visibility = option.visibility;
            Q_EMIT changed();
        }
    }
}

void MomentPublishViewModel::showBar(const QString &text, quint32 colour)
{
    // A colour of 0 stands for none and becomes an invalid QColor.
    if (container())
        container()->read(appSnackBarProvider)->plain(text, AppSnackBar::kPlainShownFor,
                                                      colour ? QColor::fromRgba(colour) : QColor());
}

void MomentPublishViewModel::pickImages()
{
    run(pickFromLibrary(Pick::images), [] {});
}

void MomentPublishViewModel::pickVideo()
{
    run(pickFromLibrary(Pick::video), [] {});
}

void MomentPublishViewModel::takePhoto()
{
    run(capturePhoto(), [] {});
}

// Goes through availability, permission and the picker page in that order, and stops at the first
// that fails. A missing library or permission is told in a bar, while a picker closed without a
// result ends silently.
QCoro::Task<> MomentPublishViewModel::pickFromLibrary(Pick pick)
{
    if (!container())
        co_return;
    const std::shared_ptr<PhotoLibrary> library = container()->read(photoLibraryProvider);
    if (!library->isAvailable()) {
        showBar(kUnavailable);
        co_return;
    }
    const QPointer<MomentPublishViewModel> self(this);
    QCoro::Task<PhotoLibrary::Permission> asking = library->requestPermission();
    const PhotoLibrary::Permission permission = co_await std::move(asking);
    if (!self)
        co_return;
    if (permission != PhotoLibrary::Permission::authorized) {
        showBar(pick == Pick::images ? QStringLiteral("需要相册权限才能选择图片")
                                     : QStringLiteral("需要相册权限才能选择视频"));
        co_return;
    }
    const bool video = pick == Pick::video;
    // The picker is offered only the room left: with a limit of 9 and 4 pictures held it gets 5. A
    // video pick is limited to one.
    const QVariantMap inputs{{QStringLiteral("isDark"), m_isDark},
                             {QStringLiteral("maxCount"), video ? 1 : kMaxImages - int(m_images.size())},
                             {QStringLiteral("includeVideos"), video},
                             {QStringLiteral("videoOnly"), video}};
    const std::shared_ptr<AppRouter> router = container()->read(appRouterProvider);
    QCoro::Task<QVariant> picking = router->pushPage(QStringLiteral("MediaPickerPage"), inputs, PageKind::IOSPage);
    const QVariant result = co_await std::move(picking);
    if (!self)
        co_return;
    // A dismissed picker returns an empty variant, which converts to an empty list and so ends
    // here too.
    const QStringList paths = result.toStringList();
    if (paths.isEmpty())
        co_return;
    if (video) {
        // A new video replaces the old one, and the old thumbnail goes at once so that it is not
        // shown for the new video while its own is being made. Pictures are added to those already
        // held.
        m_video = paths.constFirst();
        m_videoThumbnail.clear();
    } else {
        m_images.append(paths);
    }
    Q_EMIT changed();
    GlobalHaptics::medium(container());
    if (video)
        run(makeVideoThumbnail(*m_video), [] {});
}

QCoro::Task<> MomentPublishViewModel::capturePhoto()
{
    if (!container())
        co_return;
    // The local share keeps the camera service alive during the wait, even if the page goes. A
    // capture that returns no path ends without a bar.
    const std::shared_ptr<CameraCapture> camera = container()->read(cameraCaptureProvider);
    if (!camera->isAvailable()) {
        showBar(kUnavailable);
        co_return;
    }
    const QPointer<MomentPublishViewModel> self(this);
    QCoro::Task<std::optional<QString>> capturing = camera->takePhoto(kPhotoQuality, QSize(kPhotoSide, kPhotoSide));
    const std::optional<QString> photo = co_await std::move(capturing);
    if (!self || !photo)
        co_return;
    m_images.append(*photo);
    Q_EMIT changed();
    GlobalHaptics::medium(container());
}

// The path is taken by value: it is compared after the wait with m_video, which may have been
// replaced or removed by then.
QCoro::Task<> MomentPublishViewModel::makeVideoThumbnail(QString path)
{
    // One folder serves the thumbnails of the whole page and is removed with it.
    if (!m_thumbnails) {
        QDir().mkpath(clientTempFolder());
        m_thumbnails = std::make_unique<QTemporaryDir>(QDir(clientTempFolder()).filePath(QStringLiteral("thumb_XXXXXX")));
    }
    if (!m_thumbnails->isValid())
        co_return;
    const std::shared_ptr<VideoThumbnailer> thumbnailer = container()->read(videoThumbnailerProvider);
    const QPointer<MomentPublishViewModel> self(this);
    QCoro::Task<std::optional<QString>> making = thumbnailer->thumbnail(path, m_thumbnails->path(), kThumbnailWidth);
    const std::optional<QString> file = co_await std::move(making);
    // A thumbnail of a video since replaced is not this video's.
    if (!self || !file || m_video != path)
        co_return;
    QFile read(*file);
    if (!read.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray bytes = read.readAll();
    // An empty file counts as no thumbnail, because videoThumbnailUrl takes empty bytes to mean
    // that there is none.
    if (bytes.isEmpty())
        co_return;
    m_videoThumbnail = bytes;
    m_videoThumbnailFile = *file;
    Q_EMIT changed();
}

void MomentPublishViewModel::publish()
{
    // m_runActive does the guarding because it covers the time from the tap to finishRun, while
    // m_isPublishing is set only when publishingStarted is called.
    if (!publishEnabled() || m_runActive || !container())
        return;
    // A second tap during the switch check starts nothing either.
    m_runActive = true;
    run(runMomentPublish(container(), this, this), [this](const MomentPublishOutcome &outcome) { finishRun(outcome); });
}

void MomentPublishViewModel::publishingStarted(bool uploading)
{
    m_isPublishing = true;
    m_isUploading = uploading;
    Q_EMIT changed();
}

void MomentPublishViewModel::uploadStatusChanged(const QString &status)
{
    m_uploadStatus = status;
    Q_EMIT changed();
}

// Ends the upload display only; m_isPublishing stays set, since the run goes on until finishRun.
void MomentPublishViewModel::uploadsEnded()
{
    m_isUploading = false;
    m_uploadStatus.reset();
    Q_EMIT changed();
}

void MomentPublishViewModel::finishRun(const MomentPublishOutcome &outcome)
{
    using Kind = MomentPublishOutcome::Kind;
    m_runActive = false;
    // Leaves the progress flags alone and tells nobody, as there is no page left to update.
    if (outcome.kind == Kind::pageGone)
        return;
    m_isPublishing = false;
    m_isUploading = false;
    m_uploadStatus.reset();
    // Emitted before the outcome is shown, so after a failure the page has already left its
    // progress state when the bar appears.
    Q_EMIT changed();
    switch (outcome.kind) {
    case Kind::pageGone:
        return;
    case Kind::postingOff:
        showBar(outcome.message);
        return;
    case Kind::uploadFailed:
    case Kind::refused:
        showBar(outcome.message, AppSnackBar::kFailureColour);
        return;
    case Kind::published: {
        // Closing may take the page, and this view model, with it.
        const std::shared_ptr<MomentNotifier> moments = container()->read(momentProvider);
        const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
        closePage();
        moments->clearPublishFeedback();
        // The colour follows the wording of the message: one that contains 审核 gets the review
        // colour, so rewording it can change the colour of the bar.
        const bool review = outcome.message.contains(QStringLiteral("审核"));
        bars->plain(outcome.message, AppSnackBar::kPlainShownFor,
                    QColor::fromRgba(review ? kReviewColour : AppSnackBar::kSuccessColour));
        return;
    }
    }
}

void MomentPublishViewModel::closePage()
{
    momentPanelBack(*this, m_isDesktop);
}

} // namespace lanmere
