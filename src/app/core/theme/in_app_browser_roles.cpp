/*
 * Builds the colours and text styles of the web views for both themes. The shared builder derives
 * the handle, icons and texts from a single ink, black or white, by opacity alone, so they adapt
 * to whatever surface lies under them. Each factory then sets the surfaces, and the sizes keep the
 * struct's defaults.
 */
#include "core/theme/in_app_browser_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kBrowserAccent = 0xFF6366F1;

// What both themes share but for their ink.
InAppBrowserRoles inAppBrowserRoles(quint32 ink)
{
    // panelFill, headerFill, circleFill, pillFill, pillShadow and sheetFill are left invalid for
    // the factories to set.
    InAppBrowserRoles r;
    r.accent = QColor::fromRgba(kBrowserAccent);
    // Pages are drawn on white until they paint themselves, as in any browser.
    r.webFill = QColor::fromRgba(AppColors::white);
    // argbWithOpacity puts the opacity into the alpha byte, and fromRgba is needed to keep it
    // there.
    r.handle = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.25));
    r.circleIcon = QColor::fromRgba(AppColors::argbWithOpacity(ink, 0.80));
    r.lock = QColor::fromRgba(0xFF34C759);
    r.domain = TextStyle{14, 500, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.sheetTitle = TextStyle{16, 700, 0, 1.3, AppColors::argbWithOpacity(ink, 0.87)};
    r.sheetUrl = TextStyle{13, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.45)};
    r.option = TextStyle{16, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    // The open button's fill is its icon's colour at 0.16, so the icon stays readable on it.
    r.openFill = QColor::fromRgba(AppColors::argbWithOpacity(kBrowserAccent, 0.16));
    r.openIcon = QColor::fromRgba(kBrowserAccent);
    return r;
}

} // namespace

InAppBrowserRoles InAppBrowserRoles::light()
{
    InAppBrowserRoles r = inAppBrowserRoles(AppColors::black);
    r.panelFill = QColor::fromRgba(AppColors::white);
    r.headerFill = QColor::fromRgba(0xFFF2F2F7);
    r.circleFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.06));
    r.pillFill = QColor::fromRgba(AppColors::white);
    r.pillShadow = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::black, 0.08));
    r.sheetFill = QColor::fromRgba(AppColors::white);
    return r;
}

InAppBrowserRoles InAppBrowserRoles::dark()
{
    InAppBrowserRoles r = inAppBrowserRoles(AppColors::white);
    r.panelFill = QColor::fromRgba(0xFF1C1C1E);
    // Equal to panelFill, so the header merges into the panel, where the light theme sets them
    // apart.
    r.headerFill = QColor::fromRgba(0xFF1C1C1E);
    r.circleFill = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.10));
    r.pillFill = QColor::fromRgba(0xFF2C2C2E);
    // No shadow under the pill in the dark theme.
    r.pillShadow = QColor::fromRgba(0x00000000);
    r.sheetFill = QColor::fromRgba(0xFF2C2C2E);
    return r;
}

} // namespace lanmere
