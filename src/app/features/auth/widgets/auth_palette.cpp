/*
 * Takes the palette's white and brand colours from AppColors; fromRgba keeps the alpha that
 * QColor's QRgb constructor ignores.
 */
#include "auth_palette.h"

#include "core/theme/app_colors.h"

namespace lanmere {

QColor AuthPalette::lightBackground()
{
    return QColor::fromRgba(AppColors::white);
}

QColor AuthPalette::brand()
{
    return QColor::fromRgba(AppColors::accent);
}

QColor AuthPalette::onBrand()
{
    return QColor::fromRgba(AppColors::white);
}

} // namespace lanmere
