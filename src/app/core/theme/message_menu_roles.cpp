#include "core/theme/message_menu_roles.h"

namespace lanmere {

namespace {

constexpr QRgb kMessageMenuRed = 0xFFE53935;
constexpr QRgb kMessageMenuAccent = 0xFF6366F1;

QColor messageMenuFaded(QRgb rgb, double opacity)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(float(opacity));
    return colour;
}

MessageMenuRoles messageMenuShared()
{
    MessageMenuRoles r;
    r.panelShadow = messageMenuFaded(0xFF000000, 0.15);
    r.backdropTint = QColor::fromRgba(0xFF000000);
    r.destructive = QColor::fromRgba(kMessageMenuRed);
    r.accent = QColor::fromRgba(kMessageMenuAccent);
    r.disabledIcon = QColor::fromRgba(0xFF9E9E9E);
    r.dialogIconFill = messageMenuFaded(kMessageMenuRed, 0.15);
    r.dialogConfirmInk = QColor::fromRgba(0xFFFFFFFF);
    return r;
}

} // namespace

MessageMenuRoles MessageMenuRoles::light()
{
    MessageMenuRoles r = messageMenuShared();
    r.panelFill = QColor::fromRgba(0xFFFFFFFF);
    r.moreFill = messageMenuFaded(0xFF000000, 0.05);
    r.rowInk = messageMenuFaded(0xFF000000, 0.87);
    r.rowHover = messageMenuFaded(0xFF000000, 0.05);
    r.divider = messageMenuFaded(0xFF000000, 0.08);
    r.barFill = messageMenuFaded(0xFFFFFFFF, 0.85);
    r.barBorder = messageMenuFaded(0xFF000000, 0.08);
    r.dialogFill = messageMenuFaded(0xFFFFFFFF, 0.85);
    r.dialogGlass = messageMenuFaded(0xFFFFFFFF, 0.85);
    r.dialogBorder = messageMenuFaded(0xFF000000, 0.08);
    r.dialogCancelFill = messageMenuFaded(0xFF000000, 0.06);
    r.dialogCancelInk = messageMenuFaded(0xFF000000, 0.87);
    r.sheetFill = QColor::fromRgba(0xFFFFFFFF);
    return r;
}

MessageMenuRoles MessageMenuRoles::dark()
{
    MessageMenuRoles r = messageMenuShared();
    r.panelFill = QColor::fromRgba(0xFF2C2C2E);
    r.moreFill = messageMenuFaded(0xFFFFFFFF, 0.12);
    r.rowInk = QColor::fromRgba(0xFFFFFFFF);
    r.rowHover = messageMenuFaded(0xFFFFFFFF, 0.10);
    r.divider = messageMenuFaded(0xFFFFFFFF, 0.12);
    r.barFill = messageMenuFaded(0xFF000000, 0.85);
    r.barBorder = messageMenuFaded(0xFFFFFFFF, 0.12);
    r.dialogFill = QColor::fromRgba(0xFF2C2C2E);
    r.dialogGlass = messageMenuFaded(0xFFFFFFFF, 0.12);
    r.dialogBorder = messageMenuFaded(0xFFFFFFFF, 0.12);
    r.dialogCancelFill = messageMenuFaded(0xFFFFFFFF, 0.1);
    r.dialogCancelInk = messageMenuFaded(0xFFFFFFFF, 0.87);
    r.sheetFill = QColor::fromRgba(0xFF1C1C1E);
    return r;
}

} // namespace lanmere
