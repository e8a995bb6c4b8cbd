#pragma once

#include <QColor>

namespace lanmere {

// A theme colour at `opacity` (0 … 1), for the roles' translucent fills and shadows.
inline QColor fadedColour(QRgb rgb, double opacity)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace lanmere
