/*
 * Describes the look of the group profile screens as a value type whose fields QML reads as
 * properties. The static factories supply the colours and text styles, and the sizes come from the
 * initialisers below and don't vary by theme. A default-constructed value therefore has usable
 * sizes but invalid colours, so start from a factory rather than from an empty value.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The group profile, its member rows and sheets, the add-member sheet and the join requests
// page, in both themes (`Theme.groupProfile.memberAvatarSize`).
struct GroupProfileRoles
{
    // The macro leaves the access private, which is why `public:` has to come before the fields.
    // The properties have no NOTIFY, so changing one field of a value tells QML nothing.
    Q_GADGET
    QML_VALUE_TYPE(groupProfileRoles)
    Q_PROPERTY(QColor online MEMBER online)
    Q_PROPERTY(QColor muteText MEMBER muteText)
    Q_PROPERTY(QColor requestsIcon MEMBER requestsIcon)
    Q_PROPERTY(QColor ownerTag MEMBER ownerTag)
    Q_PROPERTY(QColor adminTag MEMBER adminTag)
    Q_PROPERTY(QColor dot MEMBER dot)
    Q_PROPERTY(QColor onDot MEMBER onDot)
    Q_PROPERTY(QColor approve MEMBER approve)
    Q_PROPERTY(QColor approveFill MEMBER approveFill)
    Q_PROPERTY(QColor reject MEMBER reject)
    Q_PROPERTY(QColor rejectFill MEMBER rejectFill)
    Q_PROPERTY(QColor unchecked MEMBER unchecked)
    Q_PROPERTY(QColor subtle MEMBER subtle)
    Q_PROPERTY(double headerAvatarSize MEMBER headerAvatarSize)
    Q_PROPERTY(double headerAvatarRadius MEMBER headerAvatarRadius)
    Q_PROPERTY(double officialBadgeSize MEMBER officialBadgeSize)
    Q_PROPERTY(double memberAvatarSize MEMBER memberAvatarSize)
    Q_PROPERTY(double onlineDotSize MEMBER onlineDotSize)
    Q_PROPERTY(double moreDotSize MEMBER moreDotSize)
    Q_PROPERTY(double tagOpacity MEMBER tagOpacity)
    Q_PROPERTY(double candidateAvatarSize MEMBER candidateAvatarSize)
    Q_PROPERTY(double requestAvatarSize MEMBER requestAvatarSize)
    Q_PROPERTY(double reviewButtonSize MEMBER reviewButtonSize)
    Q_PROPERTY(double checkSize MEMBER checkSize)
    Q_PROPERTY(double pillHeight MEMBER pillHeight)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double addSheetFraction MEMBER addSheetFraction)
    Q_PROPERTY(double routedMaxWidth MEMBER routedMaxWidth)
    Q_PROPERTY(lanmere::TextStyle name MEMBER name)
    Q_PROPERTY(lanmere::TextStyle subtitle MEMBER subtitle)
    Q_PROPERTY(lanmere::TextStyle memberName MEMBER memberName)
    Q_PROPERTY(lanmere::TextStyle status MEMBER status)
    Q_PROPERTY(lanmere::TextStyle tag MEMBER tag)
    Q_PROPERTY(lanmere::TextStyle pill MEMBER pill)
    Q_PROPERTY(lanmere::TextStyle sectionLabel MEMBER sectionLabel)
    Q_PROPERTY(lanmere::TextStyle menuCount MEMBER menuCount)

public:
    QColor online;       // the online dot, "在线" and the online line
    QColor muteText;     // a muted member's icon and remaining time
    QColor requestsIcon; // the "加入请求" row's icon
    QColor ownerTag;
    QColor adminTag;
    QColor dot;          // the more button's dot and the count pill
    // Drawn over `dot`, so it has to contrast with that red; white in both themes.
    QColor onDot;
    QColor approve;
    QColor approveFill;
    QColor reject;
    QColor rejectFill;
    QColor unchecked;    // the add sheet's empty circle
    QColor subtle;       // grey texts, the drag handle

    double headerAvatarSize = 100;
    // A quarter of the avatar's 100, which gives a rounded square. A circle would need 50, and a
    // new avatar size needs a new radius to keep the shape.
    double headerAvatarRadius = 25;
    double officialBadgeSize = 22;
    double memberAvatarSize = 40;
    double onlineDotSize = 11;
    double moreDotSize = 8;
    // An opacity from 0 to 1, not a length. It is one value for both themes, unlike approveFill
    // and rejectFill, whose opacity is already mixed into the colour.
    double tagOpacity = 0.12;
    double candidateAvatarSize = 44;
    double requestAvatarSize = 50;
    double reviewButtonSize = 36;
    double checkSize = 22;
    // The pill text is 11 with a line height of 1.2, so a line takes 13.2 and leaves 6.8 to share
    // above and below it.
    double pillHeight = 20;
    double emptyIconSize = 56;
    // A share, not a length: 0.8 of 800 is 640.
    double addSheetFraction = 0.8;
    double routedMaxWidth = 600;

    TextStyle name;
    TextStyle subtitle;
    TextStyle memberName;
    TextStyle status;
    TextStyle tag;
    TextStyle pill;
    TextStyle sectionLabel;
    TextStyle menuCount;

    static GroupProfileRoles light();
    static GroupProfileRoles dark();

    // Equality covers sizes as well as colours and is exact for the doubles, with no tolerance.
    friend bool operator==(const GroupProfileRoles &, const GroupProfileRoles &) = default;
};

} // namespace lanmere
