/*
 * Makes the chip colours as translucent white on dark and translucent black on light, so they tint
 * whatever lies beneath.
 */
#include "bubble_tints.h"

#include <cmath>

namespace lanmere {

namespace {

QColor at(Qt::GlobalColor base, double opacity)
{
    QColor color(base);
    // Rounded, not cut off: 0.05 gives 12.75 and so an alpha of 13.
    color.setAlpha(int(std::lround(opacity * 255)));
    return color;
}

} // namespace

QColor BubbleTints::chipBackground(bool dark)
{
    return dark ? at(Qt::white, 0.10) : at(Qt::black, 0.05);
}

QColor BubbleTints::chipBorder(bool dark)
{
    return dark ? at(Qt::white, 0.10) : at(Qt::black, 0.08);
}

QColor BubbleTints::chipCount(bool dark)
{
    return dark ? at(Qt::white, 0.70) : at(Qt::black, 0.54);
}

} // namespace lanmere
