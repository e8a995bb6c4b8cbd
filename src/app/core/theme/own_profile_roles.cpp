/*
 * Builds the light and dark sets of own-profile colours and text styles. Each factory starts from
 * a shared base, which takes the theme's two text colours, and then assigns the surfaces that
 * differ. Members with a default in the header keep it unless assigned here, and a colour without
 * one stays an invalid QColor, so a new themed colour has to be set in both factories.
 */
#include "core/theme/own_profile_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Both parameters are 0xAARRGGBB; each feeds plain colours as well as text styles, so fields and
// rows stay in step.
OwnProfileRoles sharedOwnProfileRoles(quint32 text, quint32 secondary)
{
    OwnProfileRoles r;
    const quint32 white = AppColors::white;
    r.fieldText = QColor::fromRgba(text);
    r.fieldHint = QColor::fromRgba(secondary);
    r.chevron = QColor::fromRgba(secondary);
    r.hint = TextStyle{13, 400, 0, 1.35, secondary};
    r.rowTitle = TextStyle{16, 400, 0, 1.3, text};
    r.rowSubtitle = TextStyle{13, 400, 0, 1.3, secondary};
    r.premiumLine = TextStyle{13, 400, 0, 1.4, AppColors::argbWithOpacity(white, 0.82)};
    r.qrTitle = TextStyle{17, 600, 0, 1.2, white};
    // Fixed dark ink, not the theme's text colour: the card under it is white in the dark theme
    // too.
    r.qrName = TextStyle{22, 700, 0, 1.2, 0xFF1C1C1E};
    r.qrChip = TextStyle{14, 500, 0, 1.2, 0xFF6366F1};
    r.qrScanLine = TextStyle{13, 400, 0, 1.3, 0xFF8E8E93};
    r.qrButton = TextStyle{15, 600, 0, 1.2, white};
    return r;
}

} // namespace

OwnProfileRoles OwnProfileRoles::light()
{
    OwnProfileRoles r = sharedOwnProfileRoles(0xFF000000, 0xFF8E8E93);
    r.pageBackground = Qt::white;
    r.card = QColor::fromRgba(0xFFF2F2F7);
    // The same tint is used at 0.45 in the dark theme, where 0.18 would hardly show on the card.
    r.qrCardBorder = QColor::fromRgba(AppColors::argbWithOpacity(0xFF6366F1, 0.18));
    r.sheet = Qt::white;
    r.sheetInk = Qt::black;
    r.sheetBand = QColor::fromRgba(0xFFF2F2F7);
    r.sheetHandle = QColor::fromRgba(0xFFD1D1D6);
    r.dialogGlass = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.9));
    r.dialogFill = Qt::white;
    r.dialogBorder = QColor(0, 0, 0, 20);
    // The base colour repeats the default of `warning`; change the two together, in both themes.
    r.warningFill = QColor::fromRgba(AppColors::argbWithOpacity(0xFFE99917, 0.15));
    r.dialogCancelFill = QColor::fromRgba(0xFFE5E5EA);
    return r;
}

OwnProfileRoles OwnProfileRoles::dark()
{
    OwnProfileRoles r = sharedOwnProfileRoles(0xFFFFFFFF, 0xFF98989F);
    r.pageBackground = Qt::black;
    r.card = QColor::fromRgba(0xFF1C1C1E);
    r.qrCardBorder = QColor::fromRgba(AppColors::argbWithOpacity(0xFF6366F1, 0.45));
    r.sheet = QColor::fromRgba(0xFF2C2C2E);
    r.sheetInk = Qt::white;
    // Translucent, so it darkens whatever lies under it, unlike the opaque light band.
    r.sheetBand = QColor(0, 0, 0, 66); // black at 26 %
    r.sheetHandle = QColor::fromRgba(0xFF48484A);
    r.dialogGlass = QColor::fromRgba(AppColors::argbWithOpacity(AppColors::white, 0.12));
    r.dialogFill = QColor::fromRgba(0xFF2C2C2E);
    r.dialogBorder = QColor(255, 255, 255, 31);
    r.warningFill = QColor::fromRgba(AppColors::argbWithOpacity(0xFFE99917, 0.15));
    r.dialogCancelFill = QColor::fromRgba(0xFF3A3A3C);
    return r;
}

} // namespace lanmere
