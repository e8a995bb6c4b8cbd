/*
 * Carries the wallet's colours, sizes and durations to QML as one value that can be copied and
 * compared. The colours depend on the theme and are filled by light() or dark(); the numbers have
 * their values here and are the same in both. QML sees a field only through its Q_PROPERTY line,
 * so each role is written twice, once as a property and once as a member.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The pay-password sheet and page, the amount keypad and the transfer and red-packet pages
// (`Theme.wallet.transferAccent`).
struct WalletRoles
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, which is what lets it
    // be returned by value. Its properties have no change signal: a binding is refreshed when the
    // property holding the whole value signals, not when one field changes.
    Q_GADGET
    QML_VALUE_TYPE(walletRoles)
    // The two paying pages' accents and what sits on them.
    Q_PROPERTY(QColor transferAccent MEMBER transferAccent)
    Q_PROPERTY(QColor redPacketAccent MEMBER redPacketAccent)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor onAccentMuted MEMBER onAccentMuted)
    Q_PROPERTY(QColor pill MEMBER pill)
    Q_PROPERTY(QColor avatarRing MEMBER avatarRing)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor faint MEMBER faint)
    Q_PROPERTY(QColor disabledButton MEMBER disabledButton)
    Q_PROPERTY(QColor idlePill MEMBER idlePill)
    Q_PROPERTY(QColor idlePillText MEMBER idlePillText)
    Q_PROPERTY(double headerRadius MEMBER headerRadius)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardOverlap MEMBER cardOverlap)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double transferAvatar MEMBER transferAvatar)
    Q_PROPERTY(double redPacketAvatar MEMBER redPacketAvatar)
    Q_PROPERTY(double countFieldWidth MEMBER countFieldWidth)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth)
    Q_PROPERTY(double amountSize MEMBER amountSize)
    Q_PROPERTY(double amountSymbolSize MEMBER amountSymbolSize)
    // The pay-password sheet: the amount's gradient, the boxes.
    Q_PROPERTY(QColor payAccent MEMBER payAccent)
    Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
    Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
    Q_PROPERTY(QColor boxFill MEMBER boxFill)
    Q_PROPERTY(QColor boxFilledTint MEMBER boxFilledTint)
    Q_PROPERTY(QColor boxBorder MEMBER boxBorder)
    Q_PROPERTY(QColor boxShadow MEMBER boxShadow)
    Q_PROPERTY(double box MEMBER box)
    Q_PROPERTY(double boxGap MEMBER boxGap)
    Q_PROPERTY(double boxRadius MEMBER boxRadius)
    Q_PROPERTY(double dot MEMBER dot)
    Q_PROPERTY(int dotFade MEMBER dotFade)
    // The keypads: the keys' tiles and their type.
    Q_PROPERTY(QColor keyFill MEMBER keyFill)
    Q_PROPERTY(QColor keyText MEMBER keyText)
    Q_PROPERTY(double keyHeight MEMBER keyHeight)
    Q_PROPERTY(double keyRadius MEMBER keyRadius)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double amountCursorWidth MEMBER amountCursorWidth)
    // The set-password page: the shake and the step bars.
    Q_PROPERTY(int shakeDuration MEMBER shakeDuration)
    Q_PROPERTY(double shakeAmplitude MEMBER shakeAmplitude)
    Q_PROPERTY(double stepBar MEMBER stepBar)
    Q_PROPERTY(QColor stepIdle MEMBER stepIdle)
    // The conversation's wallet cards and their detail sheets.
    Q_PROPERTY(double bubbleWidth MEMBER bubbleWidth)
    Q_PROPERTY(double bubblePicture MEMBER bubblePicture)
    Q_PROPERTY(double bubblePictureBox MEMBER bubblePictureBox)
    Q_PROPERTY(double bubbleFooterHeight MEMBER bubbleFooterHeight)
    Q_PROPERTY(QColor pictureBox MEMBER pictureBox)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
    Q_PROPERTY(QColor sheetRedTop MEMBER sheetRedTop)
    Q_PROPERTY(QColor sheetRedBottom MEMBER sheetRedBottom)
    Q_PROPERTY(QColor openButton MEMBER openButton)
    Q_PROPERTY(QColor openButtonText MEMBER openButtonText)
    Q_PROPERTY(QColor success MEMBER success)
    Q_PROPERTY(QColor successTint MEMBER successTint)
    Q_PROPERTY(QColor failure MEMBER failure)
    Q_PROPERTY(double openButtonSize MEMBER openButtonSize)
    Q_PROPERTY(double sheetAvatar MEMBER sheetAvatar)
    Q_PROPERTY(double sheetPicture MEMBER sheetPicture)

public:
    // The QColor members have no default and are invalid until light() or dark() fills them.
    QColor transferAccent;
    QColor redPacketAccent;
    QColor onAccent;
    QColor onAccentMuted;
    QColor pill;
    QColor avatarRing;
    QColor pageBackground;
    QColor card;
    QColor faint;
    // Equals faint in the light theme (0xFFBDBDBD) but is darker than it in the dark one
    // (0xFF424242 against 0xFF5C5C5C), so one cannot stand in for the other.
    QColor disabledButton;
    QColor idlePill;
    QColor idlePillText;
    double headerRadius = 24;
    double cardRadius = 16;
    double cardOverlap = 28;
    double buttonHeight = 52;
    double transferAvatar = 48;
    double redPacketAvatar = 44;
    double countFieldWidth = 80;
    double contentMaxWidth = 600;
    double amountSize = 36;
    double amountSymbolSize = 24;
    // Has the same indigo as transferAccent and gradientStart, but as a role of its own it can
    // change without them.
    QColor payAccent;
    QColor gradientStart;
    QColor gradientEnd;
    // White like card in the light theme, where only boxBorder and boxShadow set a box apart from
    // a card; in the dark theme it is lighter than card.
    QColor boxFill;
    // Translucent, so the colour seen depends on what lies beneath it.
    QColor boxFilledTint;
    QColor boxBorder;
    QColor boxShadow;
    // A row of n boxes at these sizes spans n * 46 + (n - 1) * 10, for example 326 for six.
    double box = 46;
    double boxGap = 10;
    // Must stay below 23, half of box, or the box turns into a circle.
    double boxRadius = 10;
    // Centred in a box of 46 it leaves 17 on each side.
    double dot = 12;
    // An int, unlike the sizes, because it is a length in whole milliseconds, as Motion.duration()
    // takes it.
    int dotFade = 150;
    QColor keyFill;
    QColor keyText;
    double keyHeight = 52;
    double keyRadius = 10;
    double sheetRadius = 20;
    double amountCursorWidth = 2;
    int shakeDuration = 400;
    double shakeAmplitude = 10;
    double stepBar = 16;
    QColor stepIdle;
    double bubbleWidth = 230;
    double bubblePicture = 28;
    // A bubblePicture of 28 centred in it leaves a margin of 6.
    double bubblePictureBox = 40;
    double bubbleFooterHeight = 26;
    QColor pictureBox;
    QColor cardShadow;
    QColor sheetRedTop;
    QColor sheetRedBottom;
    QColor openButton;
    QColor openButtonText;
    QColor success;
    QColor successTint;
    QColor failure;
    double openButtonSize = 88;
    double sheetAvatar = 56;
    double sheetPicture = 48;

    // Start from one of these two: a default-constructed WalletRoles has its sizes but no valid
    // colour.
    static WalletRoles light();
    static WalletRoles dark();

    // Compares every member, so a new field takes part without further work.
    friend bool operator==(const WalletRoles &, const WalletRoles &) = default;
};

} // namespace lanmere
