// The moment publish page's run: posting switch, uploads, publish.
#include "features/moments/providers/moment_publish_run.h"

#include <QRegularExpression>

#include <memory>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/services/upload_service.h"
#include "core/state/provider_container.h"
#include "features/moments/providers/moment_notifier.h"

namespace lanmere {

namespace {

using Kind = MomentPublishOutcome::Kind;

const QString kUploadFailed = QStringLiteral("上传失败，请重试");

PickedFile pickedFile(const QString &path)
{
    return PickedFile{path, UploadService::baseName(path), std::nullopt};
}

MomentPublishOutcome outcome(Kind kind, QString message = {})
{
    return MomentPublishOutcome{kind, std::move(message)};
}

// Media that did not go up are not published without them: the run ends here. Skipped, the
// user's picture would be silently missing from a moment announced as published (or, with
// every upload failed, a picture moment would go out with no picture at all).
MomentPublishOutcome uploadFailed(MomentDraft *draft)
{
    // Closes the upload phase that publishingStarted() opened, so the page is not left showing an
    // upload after the run has ended.
    draft->uploadsEnded();
    return outcome(Kind::uploadFailed, kUploadFailed);
}

// What an upload's answer means for the run: its end, or nothing while it goes on (with the
// URL kept).
std::optional<MomentPublishOutcome> takeUpload(const QPointer<QObject> &page, MomentDraft *draft,
                                               const std::optional<QString> &url, QStringList &mediaUrls)
{
    // Asked before anything else: with the page gone the draft must not be touched, and
    // uploadFailed() would call it.
    if (!page)
        return outcome(Kind::pageGone);
    if (!url)
        return uploadFailed(draft);
    // Appended in upload order, so the published addresses follow the order of the draft's
    // pictures.
    mediaUrls.append(*url);
    return std::nullopt;
}

} // namespace

// Picked topics come first, then the hashtags in text order. A tag runs to the next whitespace:
// picked "travel" with the text "hi #sea #sun!" gives travel, sea and "sun!". Repeats are kept.
QStringList momentTopics(const QStringList &picked, const QString &text)
{
    static const QRegularExpression hashtag(QStringLiteral("#(\\S+)"));
    QStringList topics = picked;
    for (QRegularExpressionMatchIterator it = hashtag.globalMatch(text); it.hasNext();)
        topics.append(it.next().captured(1));
    return topics;
}

// Runs in a fixed order: posting switch, pictures, video thumbnail, video, publish. `page` tells
// whether the draft may still be used, so it is checked after each wait before the draft is
// touched again. Each way out is an outcome for the page to act on.
QCoro::Task<MomentPublishOutcome> runMomentPublish(ProviderContainer *container, QPointer<QObject> page,
                                                   MomentDraft *draft)
{
    if (!container)
        co_return outcome(Kind::pageGone);
    // Held as shared pointers for the whole run, so the services stay alive across the waits even
    // if the container lets go of them.
    const std::shared_ptr<SystemSettingsService> settings = container->read(systemSettingsServiceProvider);
    const std::shared_ptr<MomentNotifier> moments = container->read(momentProvider);
    const std::shared_ptr<ApiClient> client = container->read(apiClientProvider);

    QCoro::Task<SystemSettings> checking = settings->getSettings(true);
    const SystemSettings current = co_await std::move(checking);
    if (!page)
        co_return outcome(Kind::pageGone);
    // Decided before publishingStarted() and before any upload, so a closed square costs no
    // traffic and leaves the draft's progress untouched.
    if (!current.enableMomentPost)
        co_return outcome(Kind::postingOff, QStringLiteral("广场发布功能已关闭，仅支持浏览"));

    const bool hasImages = !draft->draftImages().isEmpty();
    const std::optional<QString> video = draft->draftVideo();
    // Told whether uploads will follow; a post of text alone passes false.
    draft->publishingStarted(hasImages || video.has_value());
    GlobalHaptics::medium(container);
    const auto uploads = std::make_shared<UploadService>(client);
    QStringList mediaUrls;
    MomentContentType contentType = MomentContentType::text;
    std::optional<QString> thumbnailUrl;

    if (hasImages) {
        contentType = MomentContentType::image;
        draft->uploadStatusChanged(QStringLiteral("正在上传图片 (0/%1)...").arg(draft->draftImages().size()));
        // The end is tested inside, since the list can grow or shrink during an upload. With three
        // pictures the status runs 0/3, 1/3, 2/3, 3/3; if one is removed meanwhile, the total
        // drops and the loop ends sooner.
        for (int i = 0;; ++i) {
            if (!page)
                co_return outcome(Kind::pageGone);
            // Read afresh: the page stays editable while the run walks it.
            const QStringList images = draft->draftImages();
            if (i >= images.size())
                break;
            draft->uploadStatusChanged(QStringLiteral("正在上传图片 (%1/%2)...").arg(i + 1).arg(images.size()));
            QCoro::Task<std::optional<QString>> uploading = uploads->uploadImage(pickedFile(images.at(i)));
            const std::optional<QString> url = co_await std::move(uploading);
            if (const std::optional<MomentPublishOutcome> ended = takeUpload(page, draft, url, mediaUrls))
                co_return *ended;
        }
    }
    // Uses the video path read at the start, so the run sends that video even if the draft's
    // choice changes during the uploads.
    if (video) {
        contentType = MomentContentType::video;
        const QByteArray thumbnail = draft->draftVideoThumbnail();
        // A draft without a thumbnail goes straight to the video, and the post then carries no
        // thumbnail address.
        if (!thumbnail.isEmpty()) {
            draft->uploadStatusChanged(QStringLiteral("正在上传缩略图..."));
            QCoro::Task<std::optional<QString>> uploading = uploads->uploadImageData(thumbnail);
            // Not passed to takeUpload(): a thumbnail is optional, so a failed upload leaves the
            // address unset and the run goes on, whereas a failed video ends it.
            thumbnailUrl = co_await std::move(uploading);
            if (!page)
                co_return outcome(Kind::pageGone);
        }
        draft->uploadStatusChanged(QStringLiteral("正在上传视频..."));
        QCoro::Task<std::optional<QString>> uploading = uploads->uploadVideo(pickedFile(*video));
        const std::optional<QString> url = co_await std::move(uploading);
        if (const std::optional<MomentPublishOutcome> ended = takeUpload(page, draft, url, mediaUrls))
            co_return *ended;
    }
    // Called for a post of text alone too, so from here on the draft is past its upload phase in
    // every run that goes on to publish.
    draft->uploadsEnded();

    // Read only now, so edits made during the uploads are published, and the same text supplies
    // both the content and its hashtags.
    const QString text = draft->draftText();
    QCoro::Task<bool> publishing = moments->publishMoment(text, contentType, mediaUrls,
                                                          momentTopics(draft->draftTopics(), text), thumbnailUrl,
                                                          draft->draftVisibility());
    const bool published = co_await std::move(publishing);
    if (!page)
        co_return outcome(Kind::pageGone);
    // publishMoment() answers only yes or no; its wording is in the notifier's state, read here
    // with no further wait in between.
    const MomentState &state = moments->state();
    // The fallback covers a false answer that set no error, as when the notifier was disposed
    // during the request.
    if (!published)
        co_return outcome(Kind::refused, state.error.value_or(QStringLiteral("发布失败，请重试")));
    co_return outcome(Kind::published, state.successMessage.value_or(QStringLiteral("发布成功")));
}

} // namespace lanmere
