#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// A person's profile over its coloured header band, its sheets, and the report page
// (`Theme.userProfile.headerHeight`).
struct UserProfileRoles
{
    Q_GADGET
    QML_VALUE_TYPE(userProfileRoles)
    // Colours.
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor onHeader MEMBER onHeader)
    Q_PROPERTY(QColor offlineStatus MEMBER offlineStatus)
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor unblock MEMBER unblock)
    Q_PROPERTY(QColor groupsIcon MEMBER groupsIcon)
    Q_PROPERTY(QColor mutedText MEMBER mutedText)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor cardOutline MEMBER cardOutline)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    // Text.
    Q_PROPERTY(lanmere::TextStyle name MEMBER name)
    Q_PROPERTY(lanmere::TextStyle status MEMBER status)
    Q_PROPERTY(lanmere::TextStyle cardTitle MEMBER cardTitle)
    Q_PROPERTY(lanmere::TextStyle cardBody MEMBER cardBody)
    Q_PROPERTY(lanmere::TextStyle chip MEMBER chip)
    Q_PROPERTY(lanmere::TextStyle shareName MEMBER shareName)
    Q_PROPERTY(lanmere::TextStyle shareHandle MEMBER shareHandle)
    Q_PROPERTY(lanmere::TextStyle caption MEMBER caption)
    Q_PROPERTY(lanmere::TextStyle body MEMBER body)
    // Sizes.
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double patternOpacity MEMBER patternOpacity)
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double avatarRing MEMBER avatarRing)
    Q_PROPERTY(double emojiStatusSize MEMBER emojiStatusSize)
    Q_PROPERTY(double badgeSize MEMBER badgeSize)
    Q_PROPERTY(double ownGap MEMBER ownGap)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double sideInset MEMBER sideInset)
    Q_PROPERTY(double sectionGap MEMBER sectionGap)
    Q_PROPERTY(double endGap MEMBER endGap)
    Q_PROPERTY(double routedMaxWidth MEMBER routedMaxWidth)
    Q_PROPERTY(double shareAvatarSize MEMBER shareAvatarSize)
    Q_PROPERTY(double reportCardRadius MEMBER reportCardRadius)
    Q_PROPERTY(double reportIconSize MEMBER reportIconSize)
    Q_PROPERTY(int descriptionLines MEMBER descriptionLines)

public:
    QColor pageFill;      // under the header band and the report page's cards
    QColor accent;        // indigo: icons, links, the selected reason, the send button
    QColor onHeader;      // over the header band
    QColor offlineStatus; // the status line while offline
    QColor destructive;   // block, report, failures
    QColor unblock;       // the block row while blocked
    QColor groupsIcon;    // the common groups' icon
    QColor mutedText;     // grey captions and counts
    QColor cardFill;      // the report page's and the share sheet's cards
    QColor cardOutline;
    QColor chipFill;      // the handle chip on the profile card

    TextStyle name;
    TextStyle status;
    TextStyle cardTitle;
    TextStyle cardBody;
    TextStyle chip;
    TextStyle shareName;
    TextStyle shareHandle;
    TextStyle caption;
    TextStyle body;

    double headerHeight = 450;
    double patternOpacity = 0.2;
    double barHeight = 56;
    double avatarSize = 100;
    double avatarRing = 4;
    double emojiStatusSize = 26;
    double badgeSize = 22;
    double ownGap = 20;
    double cardRadius = 24;
    double cardPadding = 18;
    double chipRadius = 14;
    double sideInset = 16;
    double sectionGap = 16;
    double endGap = 40;
    double routedMaxWidth = 600;
    double shareAvatarSize = 48;
    double reportCardRadius = 10;
    double reportIconSize = 22;
    int descriptionLines = 4;

    static UserProfileRoles light();
    static UserProfileRoles dark();

    friend bool operator==(const UserProfileRoles &, const UserProfileRoles &) = default;
};

} // namespace lanmere
