/*
 * Holds the colours, sizes, durations and text styles of the own-profile screens as one plain
 * value that QML can read. Values that are the same in both themes are mostly written as member
 * defaults, while theme-dependent colours and the text styles are left bare and filled in by
 * light() and dark(). A default-constructed object is therefore incomplete, and a usable one comes
 * from those two functions. Each field is exposed through a property of the same name, so the
 * property list and the fields have to be changed together.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The own-profile editor, its avatar sheet, the user name confirmation and the own QR code
// page, in both themes (`Theme.ownProfile.cardRadius`).
struct OwnProfileRoles
{
    // Gives the struct a meta-object without making it a QObject, so it can still be copied and
    // compared by value. MEMBER properties read and write the field directly and have no change
    // signal. The text style properties spell out their namespace because moc records type names
    // as written.
    Q_GADGET
    QML_VALUE_TYPE(ownProfileRoles)
    // The editor.
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor fieldText MEMBER fieldText)
    Q_PROPERTY(QColor fieldHint MEMBER fieldHint)
    Q_PROPERTY(QColor chevron MEMBER chevron)
    Q_PROPERTY(QColor available MEMBER available)
    Q_PROPERTY(QColor taken MEMBER taken)
    Q_PROPERTY(QColor paletteIcon MEMBER paletteIcon)
    Q_PROPERTY(QColor inviteIcon MEMBER inviteIcon)
    Q_PROPERTY(QColor qrCardBorder MEMBER qrCardBorder)
    Q_PROPERTY(QColor premiumTitle MEMBER premiumTitle)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double qrCardRadius MEMBER qrCardRadius)
    Q_PROPERTY(double qrCardIcon MEMBER qrCardIcon)
    Q_PROPERTY(double actionIcon MEMBER actionIcon)
    Q_PROPERTY(double actionIconRadius MEMBER actionIconRadius)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double nameSize MEMBER nameSize)
    Q_PROPERTY(double statusRing MEMBER statusRing)
    Q_PROPERTY(double statusDisc MEMBER statusDisc)
    Q_PROPERTY(int statusPopDuration MEMBER statusPopDuration)
    Q_PROPERTY(double premiumPadding MEMBER premiumPadding)
    Q_PROPERTY(double premiumRadius MEMBER premiumRadius)
    Q_PROPERTY(double hintIndent MEMBER hintIndent)
    Q_PROPERTY(lanmere::TextStyle hint MEMBER hint)
    Q_PROPERTY(lanmere::TextStyle rowTitle MEMBER rowTitle)
    Q_PROPERTY(lanmere::TextStyle rowSubtitle MEMBER rowSubtitle)
    Q_PROPERTY(lanmere::TextStyle premiumLine MEMBER premiumLine)
    // The avatar sheet.
    Q_PROPERTY(QColor sheet MEMBER sheet)
    Q_PROPERTY(QColor sheetInk MEMBER sheetInk)
    Q_PROPERTY(QColor sheetDestructive MEMBER sheetDestructive)
    Q_PROPERTY(QColor sheetBand MEMBER sheetBand)
    Q_PROPERTY(QColor sheetHandle MEMBER sheetHandle)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double sheetBandHeight MEMBER sheetBandHeight)
    Q_PROPERTY(double sheetIcon MEMBER sheetIcon)
    Q_PROPERTY(double sheetTextSize MEMBER sheetTextSize)
    // The user name confirmation.
    Q_PROPERTY(QColor dialogBarrier MEMBER dialogBarrier)
    Q_PROPERTY(QColor dialogGlass MEMBER dialogGlass)
    Q_PROPERTY(QColor dialogFill MEMBER dialogFill)
    Q_PROPERTY(QColor dialogBorder MEMBER dialogBorder)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor warningFill MEMBER warningFill)
    Q_PROPERTY(QColor dialogCancelFill MEMBER dialogCancelFill)
    Q_PROPERTY(double dialogWidthFraction MEMBER dialogWidthFraction)
    Q_PROPERTY(double dialogMaxWidth MEMBER dialogMaxWidth)
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double dialogBlur MEMBER dialogBlur)
    Q_PROPERTY(double dialogIconCircle MEMBER dialogIconCircle)
    Q_PROPERTY(int dialogDuration MEMBER dialogDuration)
    // The QR code page: the same in both themes, a white card on the accent gradient.
    Q_PROPERTY(QColor qrGradientStart MEMBER qrGradientStart)
    Q_PROPERTY(QColor qrGradientMiddle MEMBER qrGradientMiddle)
    Q_PROPERTY(QColor qrGradientEnd MEMBER qrGradientEnd)
    Q_PROPERTY(QColor qrOnGradient MEMBER qrOnGradient)
    Q_PROPERTY(QColor qrGlass MEMBER qrGlass)
    Q_PROPERTY(QColor qrGlassBorder MEMBER qrGlassBorder)
    Q_PROPERTY(QColor qrCard MEMBER qrCard)
    Q_PROPERTY(QColor qrCardShadow MEMBER qrCardShadow)
    Q_PROPERTY(QColor qrChipFill MEMBER qrChipFill)
    Q_PROPERTY(QColor qrEmptyIcon MEMBER qrEmptyIcon)
    Q_PROPERTY(QColor qrCaption MEMBER qrCaption)
    Q_PROPERTY(double qrCardRadiusLarge MEMBER qrCardRadiusLarge)
    Q_PROPERTY(double qrCardMaxWidth MEMBER qrCardMaxWidth)
    Q_PROPERTY(double qrCloseSize MEMBER qrCloseSize)
    Q_PROPERTY(double qrAvatarSize MEMBER qrAvatarSize)
    Q_PROPERTY(double qrAvatarRing MEMBER qrAvatarRing)
    Q_PROPERTY(double qrBorderArea MEMBER qrBorderArea)
    Q_PROPERTY(double qrBox MEMBER qrBox)
    Q_PROPERTY(double qrBoxPadding MEMBER qrBoxPadding)
    Q_PROPERTY(double qrBoxRadius MEMBER qrBoxRadius)
    Q_PROPERTY(double qrQuietZone MEMBER qrQuietZone)
    Q_PROPERTY(double qrEmptyIconSize MEMBER qrEmptyIconSize)
    Q_PROPERTY(double qrChipRadius MEMBER qrChipRadius)
    Q_PROPERTY(double qrButtonRadius MEMBER qrButtonRadius)
    Q_PROPERTY(int qrLap MEMBER qrLap)
    Q_PROPERTY(lanmere::TextStyle qrTitle MEMBER qrTitle)
    Q_PROPERTY(lanmere::TextStyle qrName MEMBER qrName)
    Q_PROPERTY(lanmere::TextStyle qrChip MEMBER qrChip)
    Q_PROPERTY(lanmere::TextStyle qrScanLine MEMBER qrScanLine)
    Q_PROPERTY(lanmere::TextStyle qrButton MEMBER qrButton)

public:
    // Without a default this is an invalid QColor until light() or dark() assigns it; the same
    // holds for the other bare colours below.
    QColor pageBackground;
    QColor card;
    // Written as 0xAARRGGBB and read with fromRgba, which keeps the alpha byte; the QColor
    // constructor taking a QRgb would ignore it.
    QColor accent = QColor::fromRgba(0xFF6366F1);
    QColor onAccent = Qt::white;
    // Takes the theme's main text colour, the same value that rowTitle carries; fieldHint and
    // chevron take the secondary one.
    QColor fieldText;
    QColor fieldHint;
    QColor chevron;
    QColor available = QColor::fromRgba(0xFF4FAE4E);
    QColor taken = QColor::fromRgba(0xFFE53935);
    QColor paletteIcon = QColor::fromRgba(0xFFFF2D55);
    QColor inviteIcon = QColor::fromRgba(0xFF34C759);
    // The accent hue with a theme-dependent alpha, 0.18 in light and 0.45 in dark.
    QColor qrCardBorder;
    QColor premiumTitle = Qt::white;
    double cardRadius = 10;
    double qrCardRadius = 12;
    double qrCardIcon = 52;
    double actionIcon = 28;
    double actionIconRadius = 6;
    double avatarSize = 90;
    double nameSize = 18;
    double statusRing = 20;
    double statusDisc = 22;
    int statusPopDuration = 300;
    double premiumPadding = 18;
    double premiumRadius = 24;
    double hintIndent = 4;
    // The text styles have no defaults because each includes a colour, and three of these four
    // take theirs from the theme; premiumLine is translucent white in both.
    TextStyle hint;
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle premiumLine;

    QColor sheet;
    QColor sheetInk;
    // Equal to `taken` but a separate role, so changing one leaves the other as it is.
    QColor sheetDestructive = QColor::fromRgba(0xFFE53935);
    // Opaque grey in the light theme but translucent black in the dark one, so its final shade
    // there depends on the sheet beneath.
    QColor sheetBand;
    QColor sheetHandle;
    double sheetRadius = 14;
    double sheetBandHeight = 8;
    double sheetIcon = 24;
    double sheetTextSize = 17;

    QColor dialogBarrier = QColor(0, 0, 0, 128); // black at 50 %
    // White in both themes, at 0.9 opacity in light and only 0.12 in dark.
    QColor dialogGlass;
    QColor dialogFill;
    QColor dialogBorder;
    // warningFill is this colour at 0.15 opacity, computed from its own copy of the literal in the
    // .cpp, so a new value here has to be repeated there.
    QColor warning = QColor::fromRgba(0xFFE99917);
    QColor warningFill;
    QColor dialogCancelFill;
    // A share of the width, to be read with the limit below: a width of 400 gives 340, and from
    // about 494 upwards the share exceeds dialogMaxWidth.
    double dialogWidthFraction = 0.85;
    double dialogMaxWidth = 420; // a desktop window is far wider than a phone
    double dialogRadius = 16;
    double dialogBlur = 30;
    double dialogIconCircle = 56;
    int dialogDuration = 250;

    // Starts from the accent value, but as a copy: changing `accent` does not move the gradient.
    QColor qrGradientStart = QColor::fromRgba(0xFF6366F1);
    // Alpha 0xCC is 204 of 255, or 80 %, so a fifth of what lies behind shows through the middle
    // of the gradient.
    QColor qrGradientMiddle = QColor::fromRgba(0xCC6366F1);
    QColor qrGradientEnd = QColor::fromRgba(0xFF1A73E8);
    QColor qrOnGradient = Qt::white;
    QColor qrGlass = QColor(255, 255, 255, 51);       // white at 20 %
    QColor qrGlassBorder = QColor(255, 255, 255, 77); // white at 30 %
    // White in both themes, since QR scanners expect dark modules on a light ground.
    QColor qrCard = Qt::white;
    QColor qrCardShadow = QColor(0, 0, 0, 38); // black at 15 %
    // The accent hue at alpha 0x1A, 26 of 255 or about 10 %.
    QColor qrChipFill = QColor::fromRgba(0x1A6366F1);
    QColor qrEmptyIcon = QColor(0, 0, 0, 66); // black at 26 %
    QColor qrCaption = QColor::fromRgba(0xFF8E8E93);
    double qrCardRadiusLarge = 24;
    double qrCardMaxWidth = 420; // a desktop window is far wider than a phone
    double qrCloseSize = 36;
    double qrAvatarSize = 72;
    double qrAvatarRing = 3;
    // Larger than qrBox by 40, which leaves 20 on each side of a centred box.
    double qrBorderArea = 240;
    double qrBox = 200;
    double qrBoxPadding = 10;
    double qrBoxRadius = 16;
    // Scanners need a clear light margin to find the edges of a QR code, so cutting this can make
    // the code unreadable.
    double qrQuietZone = 10;
    double qrEmptyIconSize = 96;
    double qrChipRadius = 12;
    double qrButtonRadius = 14;
    int qrLap = 3000;
    // The styles of the QR page have fixed colours and come out the same from light() and dark().
    TextStyle qrTitle;
    TextStyle qrName;
    TextStyle qrChip;
    TextStyle qrScanLine;
    TextStyle qrButton;

    static OwnProfileRoles light();
    static OwnProfileRoles dark();

    // Compares every field, so a new one takes part without further work provided its type has an
    // equality operator.
    friend bool operator==(const OwnProfileRoles &, const OwnProfileRoles &) = default;
};

} // namespace lanmere
