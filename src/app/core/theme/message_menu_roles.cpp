/*
 * Builds the message menu's colours for each theme. messageMenuShared() sets the seven that are
 * the same in both, then light() and dark() each set the same thirteen others, which together
 * cover every colour in the struct. Sizes stay at the header's initialisers. A colour added to
 * only one of the theme functions stays invalid in the other theme.
 */
#include "core/theme/message_menu_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// Used opaque for destructive and at 0.15 for dialogIconFill, so the dialog's icon circle follows
// the red of the destructive rows.
constexpr QRgb kMessageMenuRed = 0xFFE53935;
// A value of its own and not AppColors::accent, so a change to the app's accent does not reach
// these roles.
constexpr QRgb kMessageMenuAccent = 0xFF6366F1;

MessageMenuRoles messageMenuShared()
{
    MessageMenuRoles r;
    r.panelShadow = AppColors::withOpacity(0xFF000000, 0.15);
    r.backdropTint = QColor::fromRgba(0xFF000000);
    r.destructive = QColor::fromRgba(kMessageMenuRed);
    r.accent = QColor::fromRgba(kMessageMenuAccent);
    r.disabledIcon = QColor::fromRgba(0xFF9E9E9E);
    r.dialogIconFill = AppColors::withOpacity(kMessageMenuRed, 0.15);
    r.dialogConfirmInk = QColor::fromRgba(0xFFFFFFFF);
    return r;
}

} // namespace

MessageMenuRoles MessageMenuRoles::light()
{
    MessageMenuRoles r = messageMenuShared();
    r.panelFill = QColor::fromRgba(0xFFFFFFFF);
    r.moreFill = AppColors::withOpacity(0xFF000000, 0.05);
    r.rowInk = AppColors::withOpacity(0xFF000000, 0.87);
    r.rowHover = AppColors::withOpacity(0xFF000000, 0.05);
    r.divider = AppColors::withOpacity(0xFF000000, 0.08);
    r.barFill = AppColors::withOpacity(0xFFFFFFFF, 0.85);
    r.barBorder = AppColors::withOpacity(0xFF000000, 0.08);
    r.dialogFill = AppColors::withOpacity(0xFFFFFFFF, 0.85);
    r.dialogGlass = AppColors::withOpacity(0xFFFFFFFF, 0.85);
    r.dialogBorder = AppColors::withOpacity(0xFF000000, 0.08);
    r.dialogCancelFill = AppColors::withOpacity(0xFF000000, 0.06);
    r.dialogCancelInk = AppColors::withOpacity(0xFF000000, 0.87);
    r.sheetFill = QColor::fromRgba(0xFFFFFFFF);
    return r;
}

MessageMenuRoles MessageMenuRoles::dark()
{
    MessageMenuRoles r = messageMenuShared();
    r.panelFill = QColor::fromRgba(0xFF2C2C2E);
    // White instead of black, since faint black would barely show on the dark panel. Over a panel
    // channel of 44, 12 percent white gives about 69 (44 + 0.12 x 211).
    r.moreFill = AppColors::withOpacity(0xFFFFFFFF, 0.12);
    r.rowInk = QColor::fromRgba(0xFFFFFFFF);
    r.rowHover = AppColors::withOpacity(0xFFFFFFFF, 0.10);
    r.divider = AppColors::withOpacity(0xFFFFFFFF, 0.12);
    r.barFill = AppColors::withOpacity(0xFF000000, 0.85);
    r.barBorder = AppColors::withOpacity(0xFFFFFFFF, 0.12);
    // Opaque here, unlike dialogGlass below; in light() the two hold the same see-through white.
    r.dialogFill = QColor::fromRgba(0xFF2C2C2E);
    r.dialogGlass = AppColors::withOpacity(0xFFFFFFFF, 0.12);
    r.dialogBorder = AppColors::withOpacity(0xFFFFFFFF, 0.12);
    r.dialogCancelFill = AppColors::withOpacity(0xFFFFFFFF, 0.1);
    r.dialogCancelInk = AppColors::withOpacity(0xFFFFFFFF, 0.87);
    r.sheetFill = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere
