/*
 * Works out how a moment's media are laid out on the card: nothing, one picture, a grid or a video
 * box. The viewer's list takes every reference, while the cells stop at kMaxCells.
 */
#include "features/moments/pages/moments_page/moment_card/moment_media_cell.h"

#include <algorithm>

#include "core/services/api/api_config.h"
#include "features/moments/models/moment.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

QUrl pictureSource(const QString &reference)
{
    return MediaImageProvider::sourceOf(QUrl(ApiConfig::getMediaUrl(reference)));
}

} // namespace

MomentMediaBlock MomentMediaBlock::of(const Moment &moment)
{
    MomentMediaBlock block;
    for (const QString &url : moment.mediaUrls)
        block.viewerUrls.append(ApiConfig::getMediaUrl(url));
    // A video's address is no picture: its thumbnail stands for it, as on the notification tiles.
    if (moment.contentType == MomentContentType::video) {
        // A video with neither an address nor a thumbnail keeps the form none, so no box is shown.
        // With just one of them it still counts as a video.
        if (moment.mediaUrls.isEmpty() && !moment.videoThumbnail)
            return block;
        block.form = Form::video;
        if (moment.videoThumbnail && !moment.videoThumbnail->isEmpty())
            block.videoThumbnail = pictureSource(*moment.videoThumbnail);
        return block;
    }
    const int count = int(moment.mediaUrls.size());
    if (count == 0)
        return block;
    block.form = count == 1 ? Form::single : Form::grid;
    // One picture takes one column, two take two, and three or more take three.
    block.columns = count == 1 ? 1 : count == 2 ? 2 : 3;
    const int shown = std::min(count, kMaxCells);
    for (int index = 0; index < shown; ++index) {
        MomentMediaCell cell;
        cell.source = pictureSource(moment.mediaUrls.at(index));
        cell.index = index;
        // Only the last allowed cell of a longer list gets the veil: with 12 pictures, cell 8
        // reads "+3", while exactly 9 pictures show no veil.
        if (index == kMaxCells - 1 && count > kMaxCells)
            cell.veilText = QStringLiteral("+") + QString::number(count - kMaxCells);
        block.cells.append(cell);
    }
    return block;
}

} // namespace lanmere
