/*
 * Holds the look of a profile's media pages as one plain value of colours, text styles and sizes.
 * light() and dark() return the set for their theme, Theme keeps the chosen one inside its theme
 * data, and QML reads single tokens from the value that Theme.profileMedia returns. The sizes have
 * their defaults here, while the colours and text styles have no design value of their own in this
 * struct. A new token needs both a member and a Q_PROPERTY line, since QML sees only what the
 * property list names.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The pages a profile opens for one conversation: the shared-media browser, the message
// search and the simple picture and video viewers (`Theme.profileMedia.gridGap`).
struct ProfileMediaRoles
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it stays copyable
    // and has no signals; a change reaches QML through the notify signal of the Theme property
    // that returns it. The macro leaves the access level private, which is why the members need
    // the public label further down.
    Q_GADGET
    QML_VALUE_TYPE(profileMediaRoles)
    // Colours.
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentTint MEMBER accentTint)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor tileFill MEMBER tileFill)
    Q_PROPERTY(QColor tileIcon MEMBER tileIcon)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(QColor onBadge MEMBER onBadge)
    Q_PROPERTY(QColor emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(QColor searchBoxFill MEMBER searchBoxFill)
    Q_PROPERTY(QColor searchHint MEMBER searchHint)
    Q_PROPERTY(QColor searchPromptIcon MEMBER searchPromptIcon)
    Q_PROPERTY(QColor viewerBackground MEMBER viewerBackground)
    Q_PROPERTY(QColor onViewer MEMBER onViewer)
    Q_PROPERTY(QColor viewerButtonFill MEMBER viewerButtonFill)
    Q_PROPERTY(QColor viewerFailure MEMBER viewerFailure)
    Q_PROPERTY(QColor seekTrack MEMBER seekTrack)
    // Text.
    Q_PROPERTY(lanmere::TextStyle barTitle MEMBER barTitle)
    Q_PROPERTY(lanmere::TextStyle rowTitle MEMBER rowTitle)
    Q_PROPERTY(lanmere::TextStyle rowSubtitle MEMBER rowSubtitle)
    Q_PROPERTY(lanmere::TextStyle link MEMBER link)
    Q_PROPERTY(lanmere::TextStyle emptyText MEMBER emptyText)
    Q_PROPERTY(lanmere::TextStyle badgeText MEMBER badgeText)
    Q_PROPERTY(lanmere::TextStyle searchField MEMBER searchField)
    Q_PROPERTY(lanmere::TextStyle hitName MEMBER hitName)
    Q_PROPERTY(lanmere::TextStyle hitText MEMBER hitText)
    Q_PROPERTY(lanmere::TextStyle hitTime MEMBER hitTime)
    Q_PROPERTY(lanmere::TextStyle videoTime MEMBER videoTime)
    // Sizes.
    Q_PROPERTY(double backIconSize MEMBER backIconSize)
    Q_PROPERTY(double gridGap MEMBER gridGap)
    Q_PROPERTY(double gridColumns MEMBER gridColumns)
    Q_PROPERTY(double tileIconSize MEMBER tileIconSize)
    Q_PROPERTY(double badgeInset MEMBER badgeInset)
    Q_PROPERTY(double badgeRadius MEMBER badgeRadius)
    Q_PROPERTY(double badgePadding MEMBER badgePadding)
    Q_PROPERTY(double badgeIconSize MEMBER badgeIconSize)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardSideInset MEMBER cardSideInset)
    Q_PROPERTY(double cardGap MEMBER cardGap)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double leadingSize MEMBER leadingSize)
    Q_PROPERTY(double fileBoxRadius MEMBER fileBoxRadius)
    Q_PROPERTY(double leadingIconSize MEMBER leadingIconSize)
    Q_PROPERTY(double playIconSize MEMBER playIconSize)
    Q_PROPERTY(double linkIconSize MEMBER linkIconSize)
    Q_PROPERTY(int linkLines MEMBER linkLines)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double emptyGap MEMBER emptyGap)
    Q_PROPERTY(double footerPadding MEMBER footerPadding)
    Q_PROPERTY(double footerRingSize MEMBER footerRingSize)
    Q_PROPERTY(double footerStroke MEMBER footerStroke)
    Q_PROPERTY(double searchStripPadding MEMBER searchStripPadding)
    Q_PROPERTY(double searchBoxRadius MEMBER searchBoxRadius)
    Q_PROPERTY(double searchIconSize MEMBER searchIconSize)
    Q_PROPERTY(double clearIconSize MEMBER clearIconSize)
    Q_PROPERTY(double hitAvatarSize MEMBER hitAvatarSize)
    Q_PROPERTY(int hitTextLines MEMBER hitTextLines)
    Q_PROPERTY(double viewerInset MEMBER viewerInset)
    Q_PROPERTY(double viewerCloseSize MEMBER viewerCloseSize)
    Q_PROPERTY(double viewerFailureIconSize MEMBER viewerFailureIconSize)
    Q_PROPERTY(double playButtonSize MEMBER playButtonSize)
    Q_PROPERTY(double playButtonIconSize MEMBER playButtonIconSize)
    Q_PROPERTY(double seekBarBottom MEMBER seekBarBottom)

public:
    // The colours start as invalid QColors, so one that a theme function leaves out still compiles
    // and only shows up wrong on the page. A new colour therefore has to be set for light and for
    // dark.
    QColor pageFill;
    QColor barFill;          // the title bar and the search strip
    QColor cardFill;         // the row and hit cards
    QColor accent;
    QColor accentTint;       // the accent at 10 %: an idle voice circle, a file's icon box
    QColor onAccent;
    QColor tileFill;         // a grid cell without its picture
    QColor tileIcon;
    QColor badgeFill;        // a video cell's badge
    QColor onBadge;
    QColor emptyIcon;
    QColor searchBoxFill;
    QColor searchHint;       // the hint, the search icon and the clear button
    QColor searchPromptIcon;
    QColor viewerBackground;
    QColor onViewer;
    QColor viewerButtonFill; // the viewers' round buttons
    QColor viewerFailure;    // a picture that cannot be shown
    QColor seekTrack;        // the video slider's track beyond the position

    // A style left unset falls back to TextStyle's defaults, 14 px at weight 400 in opaque black,
    // which would be hard to read on a dark page.
    TextStyle barTitle;
    TextStyle rowTitle;
    TextStyle rowSubtitle;
    TextStyle link;
    TextStyle emptyText;
    TextStyle badgeText;
    TextStyle searchField;
    TextStyle hitName;
    TextStyle hitText;
    TextStyle hitTime;
    TextStyle videoTime;

    double backIconSize = 20;
    double gridGap = 2;
    // A count, yet a double like the sizes around it, whereas linkLines and hitTextLines are int.
    // Three columns have two gaps between them, 2 × 2 = 4 in all.
    double gridColumns = 3;
    double tileIconSize = 28;
    double badgeInset = 4;
    double badgeRadius = 4;
    double badgePadding = 4;
    double badgeIconSize = 12;
    double cardRadius = 10;
    double cardSideInset = 16;
    double cardGap = 4; // above and below each card
    double cardPadding = 12;
    // With leadingIconSize at 24, a centred icon leaves (44 - 24) / 2 = 10 on each side, so a
    // change to one of the two shifts that margin.
    double leadingSize = 44;
    double fileBoxRadius = 8;
    double leadingIconSize = 24;
    double playIconSize = 36;
    double linkIconSize = 20;
    int linkLines = 2;
    double rowGap = 12;
    double emptyIconSize = 64;
    double emptyGap = 16;
    double footerPadding = 16;
    double footerRingSize = 24;
    double footerStroke = 2;
    double searchStripPadding = 16;
    double searchBoxRadius = 10;
    double searchIconSize = 20;
    double clearIconSize = 20;
    double hitAvatarSize = 40;
    int hitTextLines = 2;
    double viewerInset = 16;
    double viewerCloseSize = 36;
    double viewerFailureIconSize = 64;
    // A centred icon of playButtonIconSize, 36, leaves (64 - 36) / 2 = 14 on each side.
    double playButtonSize = 64;
    double playButtonIconSize = 36;
    double seekBarBottom = 20;

    // Both return by value, so the caller owns its set and changing that copy affects no other.
    static ProfileMediaRoles light();
    static ProfileMediaRoles dark();

    // Compares member by member, so a new token is covered without editing this line, as long as
    // its type has an == of its own, as TextStyle does.
    friend bool operator==(const ProfileMediaRoles &, const ProfileMediaRoles &) = default;
};

} // namespace lanmere
