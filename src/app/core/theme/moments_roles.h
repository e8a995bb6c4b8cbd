/*
 * Gathers the colours, text styles and sizes of the moments square into one value type for QML.
 * light() and dark() return filled sets that differ in colour alone, because the sizes are
 * defaults written next to their fields. The struct draws nothing itself: blur, ring and shadow
 * are just numbers and colours for the QML side to apply.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The moments square: its bar, the waterfall cards, the card menu and the report dialog, in both themes (`Theme.moments.cardFill`).
struct MomentsRoles
{
    // The property list below is what QML sees, and it repeats the fields by hand. Renaming a
    // field means changing the MEMBER part as well, and renaming the property breaks the QML that
    // reads it.
    Q_GADGET
    QML_VALUE_TYPE(momentsRoles)
    // Colours.
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor barIcon MEMBER barIcon)
    Q_PROPERTY(QColor dot MEMBER dot)
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor imageFill MEMBER imageFill)
    Q_PROPERTY(QColor heart MEMBER heart)
    Q_PROPERTY(QColor likedHeart MEMBER likedHeart)
    Q_PROPERTY(QColor emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(QColor menuFill MEMBER menuFill)
    Q_PROPERTY(QColor menuBorder MEMBER menuBorder)
    Q_PROPERTY(QColor menuShadow MEMBER menuShadow)
    Q_PROPERTY(QColor menuIcon MEMBER menuIcon)
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor divider MEMBER divider)
    // Text.
    Q_PROPERTY(lanmere::TextStyle title MEMBER title)
    Q_PROPERTY(lanmere::TextStyle author MEMBER author)
    Q_PROPERTY(lanmere::TextStyle content MEMBER content)
    Q_PROPERTY(lanmere::TextStyle likes MEMBER likes)
    Q_PROPERTY(lanmere::TextStyle footer MEMBER footer)
    Q_PROPERTY(lanmere::TextStyle empty MEMBER empty)
    Q_PROPERTY(lanmere::TextStyle menuEntry MEMBER menuEntry)
    Q_PROPERTY(lanmere::TextStyle reportOption MEMBER reportOption)
    // Sizes.
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double barButton MEMBER barButton)
    Q_PROPERTY(double barButtonRadius MEMBER barButtonRadius)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double dotRing MEMBER dotRing)
    Q_PROPERTY(double feedMargin MEMBER feedMargin)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double endSpacer MEMBER endSpacer)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double heartSize MEMBER heartSize)
    Q_PROPERTY(int contentLines MEMBER contentLines)
    Q_PROPERTY(double imageAspect MEMBER imageAspect)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double spinnerSize MEMBER spinnerSize)
    Q_PROPERTY(double menuWidth MEMBER menuWidth)
    Q_PROPERTY(double menuRadius MEMBER menuRadius)
    Q_PROPERTY(double menuBlur MEMBER menuBlur)
    Q_PROPERTY(double menuEntryHeight MEMBER menuEntryHeight)
    Q_PROPERTY(double menuIconSize MEMBER menuIconSize)
    Q_PROPERTY(double dividerInset MEMBER dividerInset)
    Q_PROPERTY(double dividerWidth MEMBER dividerWidth)
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double reportOptionHeight MEMBER reportOptionHeight)

public:
    // Colours start out invalid and have to come from momentsRoles() or from both theme functions.
    QColor accent;
    QColor onAccent;
    QColor barFill; // the bar over the feed, and the ring round the bell's dot
    QColor barIcon;
    QColor dot;
    QColor pageFill;
    QColor cardFill;
    QColor imageFill; // behind a picture still loading
    // Translucent ink while not liked; likedHeart is an opaque red that stays the same in either
    // theme.
    QColor heart;
    QColor likedHeart;
    QColor emptyIcon;
    QColor menuFill; // over the blurred content behind the menu
    QColor menuBorder;
    QColor menuShadow;
    QColor menuIcon;
    QColor destructive;
    QColor divider;

    // Text colours are part of the styles and are ink at different opacities, from 0.90 for title
    // down to 0.45 for footer, so they flip with the theme.
    TextStyle title;
    TextStyle author;
    TextStyle content;
    TextStyle likes;
    TextStyle footer;
    TextStyle empty;
    TextStyle menuEntry;
    TextStyle reportOption;

    double barHeight = 70;
    // Centred in the bar of 70, a button leaves (70 - 40) / 2 = 15 above and below.
    double barButton = 40;
    double barButtonRadius = 12;
    double dotSize = 10;
    double dotRing = 2;
    double feedMargin = 12;
    // Two columns in a width of 360, with feedMargin on both sides, would come to (360 - 24 - 8) /
    // 2 = 164 each.
    double gap = 8; // between the columns and between the cards
    double endSpacer = 100;
    double cardRadius = 12;
    double cardPadding = 8;
    double avatarSize = 20;
    double heartSize = 16;
    // An int, unlike the sizes around it, as it counts lines.
    int contentLines = 3;
    // Multiply the width by it to get the height: a picture 164 wide takes 164 * 0.75 = 123 until
    // its real shape is known.
    double imageAspect = 0.75; // height to width, until the picture tells
    double emptyIconSize = 64;
    double spinnerSize = 16;
    double menuWidth = 180;
    double menuRadius = 14;
    double menuBlur = 25;
    double menuEntryHeight = 48;
    double menuIconSize = 20;
    double dividerInset = 12;
    // Below one on purpose of scale: with a device pixel ratio of 2 it covers 0.5 * 2 = 1 physical
    // pixel.
    double dividerWidth = 0.5;
    double dialogRadius = 14;
    double reportOptionHeight = 52;

    static MomentsRoles light();
    static MomentsRoles dark();

    // Compares field by field, sizes included. Two sets from the same theme function are equal,
    // while light and dark differ already in barFill.
    friend bool operator==(const MomentsRoles &, const MomentsRoles &) = default;
};

} // namespace lanmere
