/*
 * Turns a moment's record into what the detail page draws: texts for the statistics and a media
 * block. Media::of picks the form from the content type and the number of addresses, and formName
 * gives that form the string QML compares.
 */
#include "features/moments/pages/moments_page/moment_detail/moment_detail_content.h"

#include "core/services/api/api_config.h"
#include "features/moments/models/moment.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere::moment_detail {

namespace {

QUrl detailPictureSource(const QString &reference)
{
    return MediaImageProvider::sourceOf(QUrl(ApiConfig::getMediaUrl(reference)));
}

} // namespace

QString statText(int count, const QString &label)
{
    return count > 0 ? QString::number(count) : label;
}

Media Media::of(const Moment &moment)
{
    Media media;
    // Without addresses the form stays none, even for a moment typed as video.
    if (moment.mediaUrls.isEmpty())
        return media;
    media.previewUrls = moment.mediaUrls;
    if (moment.contentType == MomentContentType::video) {
        media.form = Form::video;
        media.videoUrl = ApiConfig::getMediaUrl(moment.mediaUrls.constFirst());
        // The thumbnail is optional and may also be an empty string; both leave the URL empty.
        if (moment.videoThumbnail && !moment.videoThumbnail->isEmpty())
            media.videoThumbnail = detailPictureSource(*moment.videoThumbnail);
        return media;
    }
    media.form = moment.mediaUrls.size() == 1 ? Form::single : Form::grid;
    for (int index = 0; index < moment.mediaUrls.size(); ++index) {
        MomentMediaCell cell;
        cell.source = detailPictureSource(moment.mediaUrls.at(index));
        // The cell's index equals its place in previewUrls, so a tapped cell can open the preview
        // at the same picture.
        cell.index = index;
        media.cells.append(cell);
    }
    return media;
}

QString Media::formName() const
{
    switch (form) {
    case Form::video:
        return QStringLiteral("video");
    case Form::single:
        return QStringLiteral("single");
    case Form::grid:
        return QStringLiteral("grid");
    case Form::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace lanmere::moment_detail
