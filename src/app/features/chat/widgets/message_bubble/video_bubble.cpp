/*
 * Turns a video message into the values its card draws and its player opens. The card size comes
 * from the media dimensions alone; thumbnail and video are each resolved to a reference that is
 * either local or on the web, and the upload, duration and size texts are worked out from the
 * message's optional fields. Nothing is kept between calls.
 */
#include "features/chat/widgets/message_bubble/video_bubble.h"

#include <algorithm>
#include <cmath>

#include "features/chat/utils/media_reference.h"
#include "shared/utils/file_size_text.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

constexpr double kMaxWidth = 280;
constexpr double kMinWidth = 180;
constexpr double kMaxHeight = 400;
constexpr double kMinHeight = 100;

// What a viewer takes for a resolved reference: the file path when local, else the web URL.
QString viewerReference(const MediaReference &reference)
{
    if (reference.isLocal)
        return reference.localPath;
    return reference.url.toString(QUrl::FullyEncoded);
}

} // namespace

QSizeF VideoBubble::cardSize(std::optional<std::int64_t> width, std::optional<std::int64_t> height)
{
    const bool sized = width && height && *width >= 1 && *height >= 1;
    const bool ratioKnown = width && height && *height >= 1;
    // Only shapes the card when a dimension is missing or below 1; with neither known it gives 280
    // × 157.5.
    const double ratio = std::clamp(ratioKnown ? double(*width) / double(*height) : 16.0 / 9.0, 0.5, 2.0);
    double w = kMaxWidth;
    double h = kMaxWidth / ratio;
    if (sized) {
        w = double(*width);
        h = double(*height);
        // The three limits run in this order: 1920 × 1080 shrinks to 280 × 157.5; 1080 × 1920
        // becomes 280 × 497.8, then 225 × 400.
        if (w > kMaxWidth) {
            h = h * kMaxWidth / w;
            w = kMaxWidth;
        }
        if (h > kMaxHeight) {
            w = w * kMaxHeight / h;
            h = kMaxHeight;
        }
        // Widening can push the height past its limit again: 500 × 2000 reaches 100 × 400, grows
        // to 180 × 720, and the final clamp cuts it to 180 × 400.
        if (w < kMinWidth) {
            h = h * kMinWidth / w;
            w = kMinWidth;
        }
    }
    return QSizeF(std::clamp(w, kMinWidth, kMaxWidth), std::clamp(h, kMinHeight, kMaxHeight));
}

QString VideoBubble::formatDuration(std::int64_t ms)
{
    // Rounded before it is split, so 59500 ms gives "1:00" and not "0:60".
    const std::int64_t seconds = std::llround(double(std::max<std::int64_t>(ms, 0)) / 1000.0);
    return QString::number(seconds / 60) + u':' + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

VideoBubble VideoBubble::of(const MessageItem &message)
{
    VideoBubble video;
    video.card = cardSize(message.mediaWidth, message.mediaHeight);
    const MediaReference thumbnail = MediaReference::of(message, message.thumbnail.value_or(QString()));
    if (!thumbnail.isEmpty()) {
        video.thumbnailSource = thumbnail.isLocal ? thumbnail.url : MediaImageProvider::sourceOf(thumbnail.url);
        video.thumbnailReference = viewerReference(thumbnail);
    }
    const MediaReference reference = MediaReference::of(message);
    video.isLocal = reference.isLocal;
    if (!reference.isEmpty())
        video.videoReference = viewerReference(reference);
    const double progress = message.uploadProgress.value_or(1.0);
    // A sending message without a progress value is not shown as uploading; the default of 1.0
    // gives it 100%.
    video.uploading = message.status == MessageStatus::Sending && message.uploadProgress && progress < 1.0;
    video.uploadProgress = std::clamp(progress, 0.0, 1.0);
    // Cut, not rounded: 0.999 reads "99%".
    video.uploadText = QString::number(int(video.uploadProgress * 100)) + u'%';
    const std::int64_t duration = message.mediaDuration.value_or(0);
    video.durationText = duration > 0 ? formatDuration(duration) : QString();
    video.sizeText = fileSizeChipText(message.mediaSize.value_or(0));
    video.statusIcon = StatusIcon::of(message.status, Qt::white);
    return video;
}

} // namespace lanmere
