#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "features/moments/pages/moments_page/moment_card/moment_media_cell.h"

namespace lanmere {

struct Moment;

// What the detail page shows of its moment beyond the record: the statistics row and the
// media block.
namespace moment_detail {

// The count when above 0, else the item's label ("赞", "评论", "分享").
QString statText(int count, const QString &label);

// A video (the first address only, with its thumbnail), one picture at full width, or a
// grid of three square columns holding every picture.
struct Media
{
    enum class Form { none, video, single, grid };
    Form form = Form::none;
    QList<MomentMediaCell> cells; // the pictures, for single and grid
    QString videoUrl;             // absolute, for video
    QUrl videoThumbnail;          // a picture source, empty for none
    QStringList previewUrls;      // what the preview pages through: the references as stored

    static Media of(const Moment &moment);
    QString formName() const;
};

} // namespace moment_detail
} // namespace lanmere
