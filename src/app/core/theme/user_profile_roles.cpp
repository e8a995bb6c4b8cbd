/*
 * Builds the profile colours and text styles for the light and dark themes. Both start from one
 * shared builder, which receives the ink colour, and then add their own page fill, card fill and
 * card outline. Sizes are not touched here and keep the defaults of the struct.
 */
#include "core/theme/user_profile_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Written as 0xAARRGGBB. The leading FF matters because fromRgba keeps the alpha: 0x008E8E93 would
// be fully transparent.
constexpr quint32 kProfileGrey = 0xFF8E8E93;
constexpr quint32 kProfileRed = 0xFFE53935;
constexpr quint32 kProfileOrange = 0xFFFB8C00;
constexpr quint32 kProfileGreen = 0xFF4CAF50;

// What both themes share; each theme then sets its surfaces and ink.
UserProfileRoles sharedUserProfileRoles(quint32 ink)
{
    // The page fill, card fill and card outline are still invalid colours when this returns, so a
    // new theme has to set all three.
    UserProfileRoles r;
    r.accent = QColor::fromRgba(AppColors::accent);
    r.onHeader = QColor::fromRgba(AppColors::white);
    r.offlineStatus = AppColors::withOpacity(AppColors::white, 0.7);
    r.destructive = QColor::fromRgba(kProfileRed);
    r.unblock = QColor::fromRgba(kProfileOrange);
    r.groupsIcon = QColor::fromRgba(kProfileGreen);
    r.mutedText = QColor::fromRgba(kProfileGrey);
    r.chipFill = AppColors::withOpacity(AppColors::white, 0.18);
    r.name = TextStyle{24, 600, 0, 1.2, AppColors::white};
    r.status = TextStyle{14, 400, 0, 1.3, AppColors::white};
    r.cardTitle = TextStyle{13, 600, 0.3, 1.3, AppColors::argbWithOpacity(AppColors::white, 0.85)};
    r.cardBody = TextStyle{15, 400, 0, 1.4, AppColors::white};
    r.chip = TextStyle{13, 500, 0, 1.2, AppColors::white};
    // Of the text styles, just this one and body follow the ink; the others are white or grey in
    // both themes.
    r.shareName = TextStyle{16, 600, 0, 1.3, ink};
    r.shareHandle = TextStyle{13, 400, 0, 1.3, kProfileGrey};
    r.caption = TextStyle{13, 400, 0, 1.3, kProfileGrey};
    r.body = TextStyle{16, 400, 0, 1.3, ink};
    return r;
}

} // namespace

UserProfileRoles UserProfileRoles::light()
{
    UserProfileRoles r = sharedUserProfileRoles(AppColors::black);
    r.pageFill = QColor::fromRgba(0xFFF2F2F7);
    r.cardFill = QColor::fromRgba(AppColors::white);
    r.cardOutline = QColor::fromRgba(0xFFE5E5EA);
    return r;
}

UserProfileRoles UserProfileRoles::dark()
{
    UserProfileRoles r = sharedUserProfileRoles(AppColors::white);
    r.pageFill = QColor::fromRgba(0xFF000000);
    r.cardFill = QColor::fromRgba(0xFF1C1C1E);
    r.cardOutline = QColor::fromRgba(0xFF38383A);
    return r;
}

} // namespace lanmere
