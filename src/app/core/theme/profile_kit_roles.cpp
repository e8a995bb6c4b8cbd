/*
 * Builds the light and dark looks of the profile screens. Both factories start from one shared set
 * and then assign the same four theme-dependent colours, so a new colour of that kind needs a line
 * in each; the sizes come from the header defaults.
 */
#include "core/theme/profile_kit_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kChevronGrey = 0xFFBDBDBD;
constexpr quint32 kSheetGrey = 0xFF9E9E9E;

// What both themes share; each theme then sets its surfaces and the tinted caption.
ProfileKitRoles sharedProfileRoles()
{
    ProfileKitRoles r;
    r.chevron = QColor::fromRgba(kChevronGrey);
    // Translucent white, so the colour of the header shows through the button.
    r.headerButtonFill = AppColors::withOpacity(AppColors::white, 0.20);
    r.onHeader = QColor::fromRgba(AppColors::white);
    r.sheetTitle = TextStyle{13, 600, 0, 1.3, kSheetGrey};
    r.sheetItem = TextStyle{20, 400, 0, 1.2, AppColors::accent};
    r.sheetCancel = TextStyle{20, 600, 0, 1.2, AppColors::accent};
    // Black in both themes; the caption colour that follows the theme is tintedCaption.
    r.tintedCaptionText = TextStyle{13, 400, 0, 1.3, AppColors::black};
    return r;
}

} // namespace

ProfileKitRoles ProfileKitRoles::light()
{
    ProfileKitRoles r = sharedProfileRoles();
    r.sectionFill = QColor::fromRgba(AppColors::white);
    r.sectionDivider = QColor::fromRgba(0xFFC6C6C8);
    r.tintedCaption = AppColors::withOpacity(AppColors::black, 0.87);
    r.pageSurface = QColor::fromRgba(AppColors::white);
    return r;
}

ProfileKitRoles ProfileKitRoles::dark()
{
    ProfileKitRoles r = sharedProfileRoles();
    r.sectionFill = QColor::fromRgba(0xFF2C2C2E);
    r.sectionDivider = QColor::fromRgba(0xFF38383A);
    r.tintedCaption = AppColors::withOpacity(AppColors::white, 0.70);
    // Darker than sectionFill, so the sections stand out from the page; in the light theme both
    // are white.
    r.pageSurface = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere
