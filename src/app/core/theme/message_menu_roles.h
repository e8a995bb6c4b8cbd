/*
 * Describes the look of the message menu, the selection bar, the bulk delete dialog and the
 * forward sheet as one value for QML. The fields follow the same grouping as the property lines,
 * one group for each part of the interface. Sizes, blurs and the dialog's timing are fixed here
 * for both themes; the colours have no initialiser and are set by light() and dark(). A caller
 * therefore picks one of those two and reads the roles from the result.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// A message's context menu, the selection bar, the bulk delete dialog and the forward sheet:
// colours that differ by theme and the sizes outside the scales (`Theme.messageMenu.listWidth`).
struct MessageMenuRoles
{
    // A role needs its property line as well as its field. Without the line QML cannot see it, and
    // a line that names no field makes the code generated by moc fail to compile.
    Q_GADGET
    QML_VALUE_TYPE(messageMenuRoles)
    // The two panels (reactions, actions) and the backdrop under them.
    Q_PROPERTY(QColor panelFill MEMBER panelFill)
    Q_PROPERTY(QColor panelShadow MEMBER panelShadow)
    Q_PROPERTY(double panelRadius MEMBER panelRadius)
    Q_PROPERTY(double panelPadding MEMBER panelPadding)
    Q_PROPERTY(double panelGap MEMBER panelGap)
    Q_PROPERTY(double listWidth MEMBER listWidth)
    Q_PROPERTY(double windowMargin MEMBER windowMargin)
    Q_PROPERTY(QColor backdropTint MEMBER backdropTint)
    Q_PROPERTY(double backdropOpacity MEMBER backdropOpacity)
    Q_PROPERTY(double backdropBlur MEMBER backdropBlur)
    Q_PROPERTY(double reactionCell MEMBER reactionCell)
    Q_PROPERTY(double reactionInset MEMBER reactionInset)
    Q_PROPERTY(double moreCircle MEMBER moreCircle)
    Q_PROPERTY(double moreIcon MEMBER moreIcon)
    Q_PROPERTY(QColor moreFill MEMBER moreFill)
    // The rows.
    Q_PROPERTY(QColor rowInk MEMBER rowInk)
    Q_PROPERTY(QColor rowHover MEMBER rowHover)
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor divider MEMBER divider)
    Q_PROPERTY(double dividerInset MEMBER dividerInset)
    Q_PROPERTY(double rowIcon MEMBER rowIcon)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double rowPaddingX MEMBER rowPaddingX)
    Q_PROPERTY(double rowPaddingY MEMBER rowPaddingY)
    Q_PROPERTY(double rowFontSize MEMBER rowFontSize)
    // The selection bar.
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor barBorder MEMBER barBorder)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor disabledIcon MEMBER disabledIcon)
    Q_PROPERTY(double barBlur MEMBER barBlur)
    // The bulk delete dialog.
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double dialogMargin MEMBER dialogMargin)
    Q_PROPERTY(QColor dialogFill MEMBER dialogFill)
    Q_PROPERTY(QColor dialogGlass MEMBER dialogGlass)
    Q_PROPERTY(double dialogBlur MEMBER dialogBlur)
    Q_PROPERTY(double dialogBackdropBlur MEMBER dialogBackdropBlur)
    Q_PROPERTY(QColor dialogIconFill MEMBER dialogIconFill)
    Q_PROPERTY(double dialogIconCircle MEMBER dialogIconCircle)
    Q_PROPERTY(double dialogIcon MEMBER dialogIcon)
    Q_PROPERTY(QColor dialogBorder MEMBER dialogBorder)
    Q_PROPERTY(QColor dialogCancelFill MEMBER dialogCancelFill)
    Q_PROPERTY(QColor dialogCancelInk MEMBER dialogCancelInk)
    Q_PROPERTY(QColor dialogConfirmInk MEMBER dialogConfirmInk)
    Q_PROPERTY(double dialogButtonHeight MEMBER dialogButtonHeight)
    Q_PROPERTY(int dialogDuration MEMBER dialogDuration)
    // The forward sheet.
    Q_PROPERTY(QColor sheetFill MEMBER sheetFill)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)

public:
    QColor panelFill;
    QColor panelShadow;
    double panelRadius = 8;
    double panelPadding = 4;
    double panelGap = 6;
    double listWidth = 220;
    double windowMargin = 20;
    // Opaque black in both themes. How strongly it covers is kept apart in backdropOpacity, so the
    // strength can change without touching the colour.
    QColor backdropTint;
    double backdropOpacity = 0.3;
    double backdropBlur = 15;
    double reactionCell = 32;
    double reactionInset = 2;
    // Smaller than a reaction cell: centred in one, 24 in 32 leaves 4 on each side. The icon of 16
    // again leaves 4 inside the circle.
    double moreCircle = 24;
    double moreIcon = 16;
    QColor moreFill;

    QColor rowInk;
    QColor rowHover;
    QColor destructive;
    QColor divider;
    // Less than rowPaddingX, so with both measured from the same edge a divider begins 4 before
    // the row's content, at 8 against 12.
    double dividerInset = 8;
    double rowIcon = 18;
    double rowGap = 10;
    double rowPaddingX = 12;
    double rowPaddingY = 10;
    double rowFontSize = 14;

    QColor barFill;
    QColor barBorder;
    QColor accent;
    QColor disabledIcon;
    // The blur can be seen only because barFill is not opaque: at 0.85, 15 percent of what lies
    // behind comes through.
    double barBlur = 30;

    double dialogRadius = 20;
    double dialogMargin = 40;
    // Without a blur behind it the card is `dialogFill`; over one, the see-through `dialogGlass`.
    QColor dialogFill;
    QColor dialogGlass;
    double dialogBlur = 30;
    double dialogBackdropBlur = 8;
    QColor dialogIconFill;
    double dialogIconCircle = 56;
    // Half of dialogIconCircle, 28 in 56; scale both to keep the proportion.
    double dialogIcon = 28;
    QColor dialogBorder;
    QColor dialogCancelFill;
    QColor dialogCancelInk;
    QColor dialogConfirmInk;
    double dialogButtonHeight = 44;
    int dialogDuration = 250;

    // White like panelFill in light(), but darker than the panel in dark(), with a red channel of
    // 0x1C against 0x2C. One fill therefore cannot stand in for the other.
    QColor sheetFill;
    double sheetRadius = 20;
    double avatarSize = 48;

    // Builds a full set on each call and returns it by value, so changing one result affects no
    // other holder.
    static MessageMenuRoles light();
    static MessageMenuRoles dark();

    // Compares all fields exactly. The light and dark sets are unequal, as panelFill alone already
    // differs.
    friend bool operator==(const MessageMenuRoles &, const MessageMenuRoles &) = default;
};

} // namespace lanmere
