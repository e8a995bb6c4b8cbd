/*
 * Derives the settings home's colours from a few base colours, while the sizes stay at the
 * header's defaults. settingsHomeRoles() sets the common part, and the two callers add the fills
 * whose opacity depends on the theme.
 */
#include "core/theme/settings_home_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kDestructive = 0xFFEF4444;

// ink is the colour that contrasts with the page, black for light and white for dark; the footer
// uses it at 45 %.
SettingsHomeRoles settingsHomeRoles(quint32 ink)
{
    SettingsHomeRoles r;
    r.badgeIcon = QColor::fromRgba(AppColors::white);
    r.statusPlaceholderIcon = QColor::fromRgba(AppColors::accent);
    r.clearText = QColor::fromRgba(kDestructive);
    r.check = QColor::fromRgba(AppColors::accent);
    r.footerText = AppColors::withOpacity(ink, 0.45);
    return r;
}

} // namespace

SettingsHomeRoles SettingsHomeRoles::light()
{
    SettingsHomeRoles r = settingsHomeRoles(AppColors::black);
    r.statusPlaceholderFill = AppColors::withOpacity(AppColors::accent, 0.10);
    r.scrim = AppColors::withOpacity(AppColors::black, 0.32);
    return r;
}

SettingsHomeRoles SettingsHomeRoles::dark()
{
    SettingsHomeRoles r = settingsHomeRoles(AppColors::white);
    r.statusPlaceholderFill = AppColors::withOpacity(AppColors::accent, 0.18);
    r.scrim = AppColors::withOpacity(AppColors::black, 0.5);
    return r;
}

} // namespace lanmere
