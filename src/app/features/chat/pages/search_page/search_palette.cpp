/*
 * Picks the search page's colours from the dark flag alone, as fixed values or as theme colours
 * thinned by an alpha.
 */
#include "features/chat/pages/search_page/search_palette.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// `alpha` replaces whatever alpha `rgb` carries; 0.10 comes to about 26 of 255.
QColor translucent(quint32 rgb, qreal alpha)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QColor SearchPalette::page(bool dark)
{
    return QColor::fromRgba(dark ? AppColors::black : AppColors::white);
}

QColor SearchPalette::searchBox(bool dark)
{
    return dark ? translucent(AppColors::white, 0.10) : QColor::fromRgba(0xFFF2F2F7);
}

QColor SearchPalette::muted(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF98989F : 0xFF8E8E93);
}

QColor SearchPalette::sender(bool dark)
{
    return QColor::fromRgba(dark ? 0xFFD1D1D6 : 0xFF48484A);
}

QColor SearchPalette::rowHover(bool dark)
{
    // Translucent, so the hover tints what lies beneath instead of covering it.
    return dark ? translucent(AppColors::white, 0.06) : translucent(AppColors::black, 0.04);
}

} // namespace lanmere
