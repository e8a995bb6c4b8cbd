/*
 * Builds the values a waterfall card shows from one moment, in a single pass with no state kept.
 * The text flag and like text are set first, since they apply with or without media. A moment with
 * media then gets a cover address, and its content type and number of addresses choose the
 * variant, shape, decode size and failure icon.
 */
#include "features/moments/pages/moments_page/waterfall_tile.h"

#include "core/services/api/api_config.h"
#include "features/moments/models/moment.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

// A video's thumbnail, else its first address (also for a video without one): a card shows a
// picture of it either way.
QString tileCoverReference(const Moment &moment)
{
    if (moment.contentType == MomentContentType::video && moment.videoThumbnail && !moment.videoThumbnail->isEmpty())
        return *moment.videoThumbnail;
    // Needs a non-empty list: of() returns before calling this when there are no addresses.
    return moment.mediaUrls.constFirst();
}

} // namespace

WaterfallTile WaterfallTile::of(const Moment &moment)
{
    WaterfallTile tile;
    tile.showsText = !moment.content.isEmpty();
    tile.likeText = moment.likeCount > 0 ? formatCount(moment.likeCount) : QString();
    // The defaults stand here, so the variant is "none", even for a video that has only a
    // thumbnail.
    if (moment.mediaUrls.isEmpty())
        return tile;
    tile.coverSource = MediaImageProvider::sourceOf(QUrl(ApiConfig::getMediaUrl(tileCoverReference(moment))));
    // Tested before the count, so a video with several addresses is still "video" and gets no
    // count badge.
    if (moment.contentType == MomentContentType::video) {
        tile.variant = QStringLiteral("video");
        tile.aspectRatio = 0.8;
        tile.decodeSize = QSizeF(kCoverWidth, 400);
        tile.failureGlyph = QStringLiteral("videocam");
    } else if (moment.mediaUrls.size() == 1) {
        tile.variant = QStringLiteral("single");
        tile.aspectRatio = 1.0;
        tile.decodeSize = QSizeF(kCoverWidth, 320);
        tile.failureGlyph = QStringLiteral("broken_image");
    } else {
        tile.variant = QStringLiteral("several");
        tile.aspectRatio = 0.85;
        tile.decodeSize = QSizeF(kCoverWidth, 360);
        tile.mediaCount = QString::number(moment.mediaUrls.size());
    }
    return tile;
}

QString WaterfallTile::formatCount(int count)
{
    // 12345 gives 1.2345 and so "1.2w"; 1500 gives "1.5k"; 10000 keeps its zero as "1.0w".
    if (count >= 10000)
        return QString::number(count / 10000.0, 'f', 1) + QLatin1Char('w');
    if (count >= 1000)
        return QString::number(count / 1000.0, 'f', 1) + QLatin1Char('k');
    return QString::number(count);
}

} // namespace lanmere
