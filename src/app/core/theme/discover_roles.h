/*
 * Gathers the look of the discover page, the portal and the in-app browser sheet in one QML value
 * type. Sizes have defaults here and are the same in both themes, while colours and text styles
 * get theirs from light() or dark(). Some distances come in pairs, with a separate value for
 * desktop, and the screen that binds them has to choose.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The discover tab's cards, the portal's notice and fallback card, and the in-app browser's
// sheet, in both themes (`Theme.discover.cardRadius`).
struct DiscoverRoles
{
    // Makes the fields readable from QML by property name; renaming a field means changing its
    // MEMBER entry and the QML that binds it.
    Q_GADGET
    QML_VALUE_TYPE(discoverRoles)
    // The discover page and its cards.
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
    Q_PROPERTY(QColor chevron MEMBER chevron)
    Q_PROPERTY(double tileTint MEMBER tileTint)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double cardShadowBlur MEMBER cardShadowBlur)
    Q_PROPERTY(double tileSize MEMBER tileSize)
    Q_PROPERTY(double tileRadius MEMBER tileRadius)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double iconRadius MEMBER iconRadius)
    Q_PROPERTY(double chevronSize MEMBER chevronSize)
    Q_PROPERTY(double sideMargin MEMBER sideMargin)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double squareTop MEMBER squareTop)
    Q_PROPERTY(double squareTopDesktop MEMBER squareTopDesktop)
    Q_PROPERTY(double listBottom MEMBER listBottom)
    Q_PROPERTY(lanmere::TextStyle cardTitle MEMBER cardTitle)
    // The portal's notice.
    Q_PROPERTY(QColor globe MEMBER globe)
    Q_PROPERTY(double globeSize MEMBER globeSize)
    Q_PROPERTY(lanmere::TextStyle noticeTitle MEMBER noticeTitle)
    Q_PROPERTY(lanmere::TextStyle noticeMessage MEMBER noticeMessage)
    // The portal's fallback card.
    Q_PROPERTY(double fallbackMaxWidth MEMBER fallbackMaxWidth)
    Q_PROPERTY(double fallbackSide MEMBER fallbackSide)
    Q_PROPERTY(double fallbackTop MEMBER fallbackTop)
    Q_PROPERTY(double fallbackTopDesktop MEMBER fallbackTopDesktop)
    Q_PROPERTY(double fallbackPadding MEMBER fallbackPadding)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(lanmere::TextStyle fallbackTitle MEMBER fallbackTitle)
    Q_PROPERTY(lanmere::TextStyle fallbackError MEMBER fallbackError)
    // The in-app browser's sheet: the barrier stays uncovered above it.
    Q_PROPERTY(QColor sheetFill MEMBER sheetFill)
    Q_PROPERTY(double sheetTopGap MEMBER sheetTopGap)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)

public:
    QColor pageFill;
    QColor cardFill;
    QColor cardBorder;
    QColor cardShadow;
    QColor chevron;
    // A factor from 0 to 1 and not a colour, because the hue comes from the icon: 0.12 gives an
    // alpha of about 31 out of 255.
    double tileTint = 0.12; // the tile behind an icon: its colour at this opacity
    double cardRadius = 16;
    double cardPadding = 14;
    double cardShadowBlur = 12;
    double tileSize = 46;
    double tileRadius = 14;
    // Smaller than tileSize so that the tint shows round the icon: centred, (46 - 24) / 2 leaves
    // 11 on each side.
    double iconSize = 24;
    double iconRadius = 14;
    double chevronSize = 20;
    double sideMargin = 16;
    double gap = 12;
    double squareTop = 16;
    // Tighter than squareTop, as fallbackTopDesktop is than fallbackTop; a change to one of a pair
    // does not carry over to the other.
    double squareTopDesktop = 12;
    double listBottom = 24;
    TextStyle cardTitle;

    QColor globe;
    double globeSize = 42;
    TextStyle noticeTitle;
    TextStyle noticeMessage;

    // Applies only once the window is wide enough: with fallbackSide on both sides, a 400 wide
    // window gives a card of 368, and the limit is reached at 452.
    double fallbackMaxWidth = 420;
    double fallbackSide = 16;
    double fallbackTop = 20;
    double fallbackTopDesktop = 12;
    double fallbackPadding = 20;
    double buttonHeight = 46;
    TextStyle fallbackTitle;
    TextStyle fallbackError;

    // Has the same value as cardFill in both themes but is set separately, so a new card colour
    // does not reach the sheet by itself.
    QColor sheetFill;
    // Taken off the height of the sheet: in a window 800 tall the sheet gets 752.
    double sheetTopGap = 48;
    double sheetRadius = 16;

    static DiscoverRoles light();
    static DiscoverRoles dark();

    // Being defaulted, it takes in new fields without an edit, provided their types can be
    // compared.
    friend bool operator==(const DiscoverRoles &, const DiscoverRoles &) = default;
};

} // namespace lanmere
