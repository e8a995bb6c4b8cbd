/*
 * Computes, without any state, the box a message picture is drawn in and the pixel side it is
 * decoded at.
 */
#include "shared/widgets/media_box.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace lanmere {

std::optional<QSizeF> MediaBox::sized(std::optional<qint64> width, std::optional<qint64> height)
{
    if (!width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    qreal w = qreal(*width);
    qreal h = qreal(*height);
    // For 1000 × 500 this is min(0.28, 0.8) = 0.28, giving 280 × 140.
    const qreal shrink = std::min(kMaxWidth / w, kMaxHeight / h);
    if (shrink < 1) {
        w *= shrink;
        h *= shrink;
    }
    if (w < kMinWidth && h < kMinHeight) {
        // The outer limit wins over the minimum: 20 × 2 would need 40 to be 80 high, but grows by
        // 14 to 280 × 28.
        const qreal grow = std::min(std::min(kMaxWidth / w, kMaxHeight / h), std::max(kMinWidth / w, kMinHeight / h));
        if (grow > 1) {
            w *= grow;
            h *= grow;
        }
    }
    return QSizeF(w, h);
}

QSizeF MediaBox::unsized(qreal loadedWidth, qreal loadedHeight)
{
    if (!(loadedWidth > 0) || !(loadedHeight > 0))
        return QSizeF(200, 150);
    // Rounding up keeps a side such as 0.5 positive, so `box` holds a value.
    const std::optional<QSizeF> box = sized(qint64(std::ceil(loadedWidth)), qint64(std::ceil(loadedHeight)));
    return QSizeF(std::clamp(box->width(), kMinWidth, kMaxWidth), std::clamp(box->height(), kMinHeight, kMaxHeight));
}

int MediaBox::decodeSide(qreal maxSide)
{
    if (!(maxSide > 0) || std::isinf(maxSide))
        return 280;
    return int(std::clamp<qreal>(std::round(maxSide * 2), 200, 560));
}

} // namespace lanmere
