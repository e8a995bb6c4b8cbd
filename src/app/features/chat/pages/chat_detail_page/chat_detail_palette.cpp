/*
 * Builds the chat page's fixed colours from opaque ARGB constants, most with a dark and a light
 * variant. The strip tints, border and text pass through at() to become translucent; the page base
 * and accents stay opaque.
 */
#include "features/chat/pages/chat_detail_page/chat_detail_palette.h"

namespace lanmere {

namespace {

// Replaces the alpha byte instead of scaling it: 0xFF2196F3 with 0.10 gives that blue at 10 %
// opacity.
QColor at(QRgb rgb, double opacity)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

QColor ChatDetailPalette::pageBase(bool dark)
{
    return dark ? QColor::fromRgba(0xFF000000) : QColor::fromRgba(0xFFF7F7F7);
}

QColor ChatDetailPalette::pinnedTint(bool dark)
{
    return at(0xFF2196F3, dark ? 0.18 : 0.10);
}

QColor ChatDetailPalette::pinnedAccent()
{
    return QColor::fromRgba(0xFF2196F3);
}

QColor ChatDetailPalette::announcementTint(bool dark)
{
    return at(0xFFFF9800, dark ? 0.18 : 0.10);
}

QColor ChatDetailPalette::announcementAccent()
{
    return QColor::fromRgba(0xFFFF9800);
}

QColor ChatDetailPalette::stripBorder(bool dark)
{
    return dark ? at(0xFFFFFFFF, 0.08) : at(0xFF000000, 0.08);
}

QColor ChatDetailPalette::stripText(bool dark)
{
    return dark ? at(0xFFFFFFFF, 0.87) : at(0xFF000000, 0.87);
}

} // namespace lanmere
