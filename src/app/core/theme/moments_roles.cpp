/*
 * Produces the light and dark looks of the moments square. momentsRoles() sets the accent, the
 * reds, the shadow and the text styles, with most of the tints made from the ink passed in.
 * light() and dark() call it first and then add surfaces, menu and divider colours. Sizes are left
 * as the struct declares them.
 */
#include "core/theme/moments_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// One red behind dot, likedHeart and destructive, so an edit here moves all three.
constexpr quint32 kMomentsRed = 0xFFE53935;

QColor momentsColour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// What both themes share but for their ink.
MomentsRoles momentsRoles(quint32 ink)
{
    MomentsRoles r;
    r.accent = momentsColour(AppColors::accent);
    r.onAccent = momentsColour(AppColors::white);
    r.dot = momentsColour(kMomentsRed);
    r.likedHeart = momentsColour(kMomentsRed);
    r.destructive = momentsColour(kMomentsRed);
    r.barIcon = momentsColour(AppColors::argbWithOpacity(ink, 0.80));
    r.heart = momentsColour(AppColors::argbWithOpacity(ink, 0.45));
    r.menuIcon = momentsColour(AppColors::argbWithOpacity(ink, 0.80));
    // Black in both themes: made from ink, the shadow would turn into a white glow in the dark
    // one.
    r.menuShadow = momentsColour(AppColors::argbWithOpacity(AppColors::black, 0.25));

    r.title = TextStyle{24, 700, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.author = TextStyle{12, 500, 0, 1.2, AppColors::argbWithOpacity(ink, 0.70)};
    r.content = TextStyle{14, 400, 0, 1.35, AppColors::argbWithOpacity(ink, 0.87)};
    r.likes = TextStyle{12, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.54)};
    r.footer = TextStyle{13, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    r.empty = TextStyle{15, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.54)};
    r.menuEntry = TextStyle{15, 500, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.reportOption = TextStyle{16, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    return r;
}

} // namespace

MomentsRoles MomentsRoles::light()
{
    MomentsRoles r = momentsRoles(AppColors::black);
    // The same number as pageFill, in dark() as well, so colour alone does not set the bar apart
    // from the page.
    r.barFill = momentsColour(0xFFF5F6FA);
    r.pageFill = momentsColour(0xFFF5F6FA);
    r.cardFill = momentsColour(AppColors::white);
    r.imageFill = momentsColour(0xFFE9EBF0);
    // Ink based, but 0.26 here and 0.24 in dark(), which keeps it out of the shared function.
    r.emptyIcon = momentsColour(AppColors::argbWithOpacity(AppColors::black, 0.26));
    r.menuFill = momentsColour(AppColors::argbWithOpacity(AppColors::white, 0.85));
    r.menuBorder = momentsColour(AppColors::argbWithOpacity(AppColors::black, 0.08));
    r.divider = momentsColour(AppColors::argbWithOpacity(AppColors::black, 0.10));
    return r;
}

MomentsRoles MomentsRoles::dark()
{
    MomentsRoles r = momentsRoles(AppColors::white);
    r.barFill = momentsColour(0xFF0F1115);
    r.pageFill = momentsColour(0xFF0F1115);
    r.cardFill = momentsColour(0xFF1A1D23);
    r.imageFill = momentsColour(0xFF262A32);
    r.emptyIcon = momentsColour(AppColors::argbWithOpacity(AppColors::white, 0.24));
    // Less opaque than in light(): at 0.60 about 40 percent of the blurred content shows through,
    // against 15 percent at 0.85.
    r.menuFill = momentsColour(AppColors::argbWithOpacity(AppColors::black, 0.60));
    r.menuBorder = momentsColour(AppColors::argbWithOpacity(AppColors::white, 0.12));
    r.divider = momentsColour(AppColors::argbWithOpacity(AppColors::white, 0.12));
    return r;
}

} // namespace lanmere
