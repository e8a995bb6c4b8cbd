/*
 * Builds the discover palette for both themes. discoverRoles() derives the icon and text colours
 * from a single ink at fixed opacities, and each factory then sets the page, card and sheet fills
 * with the card's border and shadow.
 */
#include "core/theme/discover_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// What both themes share but for their ink.
DiscoverRoles discoverRoles(quint32 ink)
{
    // Callers pass plain black or white, as the opacity is applied here. The packed result goes
    // through fromRgba() because QColor's own constructor would drop its alpha.
    DiscoverRoles r;
    r.chevron = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.35));
    r.globe = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.38));
    r.cardTitle = TextStyle{16, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.noticeTitle = TextStyle{16, 600, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.noticeMessage = TextStyle{13, 400, 0, 1.4, AppColors::argbWithOpacity(ink, 0.54)};
    r.fallbackTitle = TextStyle{17, 700, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.fallbackError = TextStyle{13, 400, 0, 1.4, AppColors::argbWithOpacity(ink, 0.54)};
    return r;
}

} // namespace

DiscoverRoles DiscoverRoles::light()
{
    DiscoverRoles r = discoverRoles(AppColors::black);
    r.pageFill = QColor::fromRgba(0xFFF5F6FA);
    r.cardFill = QColor::fromRgba(AppColors::white);
    r.cardBorder = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.06));
    r.cardShadow = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.06));
    r.sheetFill = QColor::fromRgba(AppColors::white);
    return r;
}

DiscoverRoles DiscoverRoles::dark()
{
    DiscoverRoles r = discoverRoles(AppColors::white);
    r.pageFill = QColor::fromRgba(0xFF0F1115);
    r.cardFill = QColor::fromRgba(0xFF1A1D23);
    r.cardBorder = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.08));
    // Stays black although the border turns white, and needs 0.30 instead of 0.06 to show on a
    // dark page.
    r.cardShadow = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.30));
    r.sheetFill = QColor::fromRgba(0xFF1A1D23);
    return r;
}

} // namespace lanmere
