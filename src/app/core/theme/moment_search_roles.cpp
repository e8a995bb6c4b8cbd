/*
 * Makes the light and dark looks of the moment search page. momentSearchRoles() sets the two fixed
 * colours and whatever is ink at some opacity, then light() and dark() add the page, box, chip and
 * empty icon fills. The function and the struct differ only in the case of their first letter.
 */
#include "core/theme/moment_search_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// The page has an accent of its own, so a change to AppColors::accent does not reach it.
constexpr quint32 kSearchAccent = 0xFF6366F1;
constexpr quint32 kSearchFlame = 0xFFFF9800;

// What both themes share but for their ink.
MomentSearchRoles momentSearchRoles(quint32 ink)
{
    MomentSearchRoles r;
    r.accent = QColor::fromRgba(kSearchAccent);
    r.flame = QColor::fromRgba(kSearchFlame);
    r.boxIcon = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.45));
    r.historyIcon = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.54));
    r.heading = TextStyle{16, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.chip = TextStyle{14, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.80)};
    r.historyEmpty = TextStyle{14, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.38)};
    r.emptyIcon = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.30));
    r.emptyTitle = TextStyle{16, 500, 0, 1.3, AppColors::argbWithOpacity(ink, 0.70)};
    r.emptyHint = TextStyle{14, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.45)};
    return r;
}

} // namespace

MomentSearchRoles MomentSearchRoles::light()
{
    MomentSearchRoles r = momentSearchRoles(AppColors::black);
    r.pageFill = QColor::fromRgba(0xFFF5F6FA);
    // Black is the ink of this theme, yet the fill is set here because its opacity differs: 0.05
    // in light(), 0.08 in dark().
    r.boxFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.05));
    r.chipFill = QColor::fromRgba(AppColors::white);
    r.emptyIconFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.04));
    return r;
}

MomentSearchRoles MomentSearchRoles::dark()
{
    MomentSearchRoles r = momentSearchRoles(AppColors::white);
    r.pageFill = QColor::fromRgba(0xFF0F1115);
    r.boxFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.08));
    r.chipFill = QColor::fromRgba(0xFF1A1D23);
    r.emptyIconFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.06));
    return r;
}

} // namespace lanmere
