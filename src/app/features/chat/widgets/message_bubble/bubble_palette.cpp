/*
 * Derives a bubble's text and meta colours from its fill. The fill's luminance decides between
 * black and white text, and the message's side matters only for the meta colour on a light fill.
 */
#include "bubble_palette.h"

#include <cmath>

namespace lanmere {

namespace {

double linearChannel(double value)
{
    // Undoes the sRGB gamma of a channel in 0 to 1. A channel of 0.5 comes out near 0.21, so a mid
    // grey fill counts as dark.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double BubblePalette::relativeLuminance(const QColor &color)
{
    // Converted once here, so a colour held as HSV is not converted again for each channel.
    const QColor rgb = color.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF())
        + 0.0722 * linearChannel(rgb.blueF());
}

BubblePalette BubblePalette::of(const QColor &bubbleColor, bool isOutgoing)
{
    return withLuminance(bubbleColor, relativeLuminance(bubbleColor), isOutgoing);
}

BubblePalette BubblePalette::withLuminance(const QColor &bubbleColor, double luminance, bool isOutgoing)
{
    BubblePalette palette;
    palette.bubble = bubbleColor;
    palette.light = isLight(luminance);
    if (palette.light) {
        palette.text = QColor(Qt::black);
        palette.meta = isOutgoing ? QColor(0xFF5D9B5Du) : QColor(0xFF888888u);
    } else {
        palette.text = QColor(Qt::white);
        palette.meta = QColor(255, 255, 255, 153); // 60 %
    }
    return palette;
}

BubblePalette BubblePalette::forMessage(const QColor &outgoingColor, const QColor &incomingColor, bool isOutgoing)
{
    return of(isOutgoing ? outgoingColor : incomingColor, isOutgoing);
}

} // namespace lanmere
