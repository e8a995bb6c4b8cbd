/*
 * Builds the roles of the moments' cards, detail page, viewers and inline video for each theme.
 * opsRoles() takes the theme's ink and sets all the text styles and eleven of the colours, some
 * from the ink and some fixed. light() and dark() call it first, then add the four that need more
 * than a change of ink: the cover, the card's shadow, the comment section and the failed video's
 * box. Sizes are left to the header.
 */
#include "core/theme/moment_ops_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kOpsRed = 0xFFE53935;

// Keeps the alpha byte of the number, which is where argbWithOpacity puts the opacity, so tints
// stay see-through.
QColor opsColour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// What both themes share but for their ink; the viewers sit on black in both.
MomentOpsRoles opsRoles(quint32 ink)
{
    MomentOpsRoles r;
    r.coverIcon = opsColour(AppColors::argbWithOpacity(ink, 0.35));
    r.badgeFill = opsColour(AppColors::argbWithOpacity(AppColors::black, 0.54));
    r.onBadge = opsColour(AppColors::white);
    // The same ink and opacity as the stat text style below, so an idle icon matches its number.
    // Change both together.
    r.statIdle = opsColour(AppColors::argbWithOpacity(ink, 0.45));
    r.statActive = opsColour(kOpsRed);
    r.countBadgeFill = opsColour(AppColors::accent);
    r.viewerInk = opsColour(AppColors::white);
    r.viewerDim = opsColour(AppColors::argbWithOpacity(AppColors::white, 0.38));
    r.viewerShade = opsColour(AppColors::argbWithOpacity(AppColors::black, 0.54));
    r.videoFailedInk = opsColour(AppColors::argbWithOpacity(ink, 0.45));
    r.videoLoadingFill = opsColour(AppColors::black);

    // The last value is the text colour, already derived from the ink: at 0.87 it comes out near
    // black on light fills and near white on dark ones.
    r.cardText = TextStyle{14, 500, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.cardCount = TextStyle{11, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.54)};
    r.badgeCount = TextStyle{11, 600, 0, 1.2, AppColors::white};
    r.detailName = TextStyle{16, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.detailTime = TextStyle{13, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    r.detailBody = TextStyle{16, 400, 0, 1.6, AppColors::argbWithOpacity(ink, 0.87)};
    r.stat = TextStyle{14, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    r.sectionTitle = TextStyle{16, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.sectionBadge = TextStyle{11, 600, 0, 1.2, AppColors::white};
    r.emptyTitle = TextStyle{15, 500, 0, 1.3, AppColors::argbWithOpacity(ink, 0.54)};
    r.emptyHint = TextStyle{13, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.38)};
    r.viewerCounter = TextStyle{16, 500, 0, 1.2, AppColors::white};
    r.viewerPill = TextStyle{14, 400, 0, 1.2, AppColors::white};
    r.videoTime = TextStyle{12, 400, 0, 1.2, AppColors::white};
    r.videoFailed = TextStyle{14, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    return r;
}

} // namespace

MomentOpsRoles MomentOpsRoles::light()
{
    MomentOpsRoles r = opsRoles(AppColors::black);
    r.coverFill = opsColour(0xFFE9EBF0);
    r.cardShadow = opsColour(AppColors::argbWithOpacity(AppColors::black, 0.08));
    r.sectionFill = opsColour(AppColors::white);
    // Darkens what is beneath: over the white section, 6 percent black gives about 240 per channel
    // (255 x 0.94).
    r.videoFailedFill = opsColour(AppColors::argbWithOpacity(AppColors::black, 0.06));
    return r;
}

MomentOpsRoles MomentOpsRoles::dark()
{
    MomentOpsRoles r = opsRoles(AppColors::white);
    r.coverFill = opsColour(0xFF2A2D34);
    // Black in both themes, but at 0.35 against 0.08, because a faint shadow would be lost on a
    // dark page.
    r.cardShadow = opsColour(AppColors::argbWithOpacity(AppColors::black, 0.35));
    r.sectionFill = opsColour(0xFF1A1D23);
    // Lightens instead of darkening: over the section's red channel of 26, 8 percent white gives
    // about 44 (26 + 0.08 x 229).
    r.videoFailedFill = opsColour(AppColors::argbWithOpacity(AppColors::white, 0.08));
    return r;
}

} // namespace lanmere
