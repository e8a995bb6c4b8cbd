/*
 * Holds the look of the favourite messages page as one plain value that QML can read by property
 * name. Colours and text styles have no defaults of their own here and get their values from the
 * two static factories, while lengths are initialised in place and so are equal in both themes. A
 * new themed member needs its property line, its field and an assignment reached by both
 * factories. A new length needs only the property and the initialised field.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The favourite messages page: its cards, the map preview of a collected location and the
// empty state, in both themes (`Theme.favorites.cardFill`).
struct FavoriteMessagesRoles
{
    // Q_GADGET ends in a private section, so the `public:` after the properties is needed even
    // though this is a struct. A MEMBER property reads and writes the field directly, with no
    // accessor and no change signal, so a theme switch has to reach QML by replacing the whole
    // value.
    Q_GADGET
    QML_VALUE_TYPE(favoriteMessagesRoles)
    // Colours.
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor kindBadgeFill MEMBER kindBadgeFill)
    Q_PROPERTY(QColor kindIcon MEMBER kindIcon)
    Q_PROPERTY(QColor deleteIcon MEMBER deleteIcon)
    Q_PROPERTY(QColor actionIcon MEMBER actionIcon)
    Q_PROPERTY(QColor swipeStrip MEMBER swipeStrip)
    Q_PROPERTY(QColor onSwipeStrip MEMBER onSwipeStrip)
    Q_PROPERTY(QColor previewBoxFill MEMBER previewBoxFill)
    Q_PROPERTY(QColor previewPill MEMBER previewPill)
    Q_PROPERTY(QColor onPreviewPill MEMBER onPreviewPill)
    Q_PROPERTY(QColor emptyIcon MEMBER emptyIcon)
    // Text.
    Q_PROPERTY(lanmere::TextStyle chatName MEMBER chatName)
    Q_PROPERTY(lanmere::TextStyle collectedAt MEMBER collectedAt)
    Q_PROPERTY(lanmere::TextStyle senderName MEMBER senderName)
    Q_PROPERTY(lanmere::TextStyle preview MEMBER preview)
    Q_PROPERTY(lanmere::TextStyle pillText MEMBER pillText)
    Q_PROPERTY(lanmere::TextStyle coordinates MEMBER coordinates)
    Q_PROPERTY(lanmere::TextStyle emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(lanmere::TextStyle emptyHint MEMBER emptyHint)
    // The list and its cards.
    Q_PROPERTY(double listMargin MEMBER listMargin)
    Q_PROPERTY(double listBottomMargin MEMBER listBottomMargin)
    Q_PROPERTY(double cardGap MEMBER cardGap)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double kindBadgeSize MEMBER kindBadgeSize)
    Q_PROPERTY(double kindBadgeRadius MEMBER kindBadgeRadius)
    Q_PROPERTY(double kindIconSize MEMBER kindIconSize)
    Q_PROPERTY(double columnGap MEMBER columnGap)
    Q_PROPERTY(double timeGap MEMBER timeGap)
    Q_PROPERTY(double senderGap MEMBER senderGap)
    Q_PROPERTY(double previewGap MEMBER previewGap)
    Q_PROPERTY(double buttonGap MEMBER buttonGap)
    Q_PROPERTY(double buttonIconSize MEMBER buttonIconSize)
    Q_PROPERTY(int previewLines MEMBER previewLines)
    Q_PROPERTY(double swipeIconInset MEMBER swipeIconInset)
    Q_PROPERTY(double pullStroke MEMBER pullStroke)
    // The map preview.
    Q_PROPERTY(double mapAspect MEMBER mapAspect)
    Q_PROPERTY(double mapRadius MEMBER mapRadius)
    Q_PROPERTY(double mapGap MEMBER mapGap)
    Q_PROPERTY(double pillInset MEMBER pillInset)
    Q_PROPERTY(double mapIconSize MEMBER mapIconSize)
    Q_PROPERTY(double mapFailurePadding MEMBER mapFailurePadding)
    Q_PROPERTY(double mapSpinnerStroke MEMBER mapSpinnerStroke)
    // The empty state.
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double emptyHintGap MEMBER emptyHintGap)

public:
    QColor cardFill;
    QColor kindBadgeFill; // the accent, faint
    QColor kindIcon;
    // Follows the theme, a paler red in the dark one, while swipeStrip keeps the same red in both.
    QColor deleteIcon;
    QColor actionIcon;    // copy or open the map
    QColor swipeStrip;    // behind a card swiped away
    QColor onSwipeStrip;
    // An opaque fill in both themes, so nothing behind the box shows through.
    QColor previewBoxFill; // while the map loads, or in its place when it cannot
    QColor previewPill;   // the "位置收藏" label over the map
    QColor onPreviewPill;
    QColor emptyIcon;

    TextStyle chatName;
    TextStyle collectedAt;
    TextStyle senderName;
    TextStyle preview;
    TextStyle pillText;
    TextStyle coordinates; // the map's failure box
    TextStyle emptyTitle;
    TextStyle emptyHint;

    // Neither factory assigns the lengths from here down, so a change to a default moves both
    // themes at once.
    double listMargin = 12; // the sides and the top
    double listBottomMargin = 24;
    double cardGap = 8;
    double cardRadius = 14;
    double cardPadding = 14;
    // With the 22 icon centred, (42 - 22) / 2 = 10 is left on each side.
    double kindBadgeSize = 42;
    double kindBadgeRadius = 12;
    double kindIconSize = 22;
    double columnGap = 12;
    double timeGap = 8;
    double senderGap = 4;
    double previewGap = 6;
    double buttonGap = 8;
    double buttonIconSize = 20;
    int previewLines = 3;
    double swipeIconInset = 20;
    double pullStroke = 2.5;

    // A larger value makes the map flatter: a width of 285 gives 285 / 1.9 = 150 in height.
    double mapAspect = 1.9; // width to height
    double mapRadius = 12;
    double mapGap = 12;
    double pillInset = 10;
    double mapIconSize = 32;
    double mapFailurePadding = 14;
    double mapSpinnerStroke = 2;

    double emptyIconSize = 52;
    double emptyHintGap = 6;

    // Each call builds a new value, so a caller that changes its copy does not affect later calls.
    static FavoriteMessagesRoles light();
    static FavoriteMessagesRoles dark();

    // Compares all fields, lengths included, and picks up a new one without an edit here. The new
    // field's type must itself have ==, or this operator becomes deleted and comparisons stop
    // compiling.
    friend bool operator==(const FavoriteMessagesRoles &, const FavoriteMessagesRoles &) = default;
};

} // namespace lanmere
