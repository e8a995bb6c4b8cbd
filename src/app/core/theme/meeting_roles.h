/*
 * Holds the meeting page's colours, sizes and dot timing as one plain value that QML reads
 * property by property. Every Q_PROPERTY is bound to the field of the same name, so a read goes
 * straight to the field with no getter in between. The sizes have their numbers here as
 * initialisers, while the colours have none; light() and dark() each return a whole set by value.
 * Adding a role takes both a field and its property line.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The meeting page (`Theme.meeting.…`): its cards, pills and buttons follow the theme; its
// video tiles stay dark in both.
struct MeetingRoles
{
    // Gadget properties have no change signal. A binding on one role is evaluated again when the
    // property that holds the whole struct notifies, not when a single field is written.
    Q_GADGET
    QML_VALUE_TYPE(meetingRoles)
    Q_PROPERTY(QColor statusPill MEMBER statusPill)
    Q_PROPERTY(QColor statusPillText MEMBER statusPillText)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(QColor cardText MEMBER cardText)
    Q_PROPERTY(QColor cardSecondaryText MEMBER cardSecondaryText)
    Q_PROPERTY(QColor chip MEMBER chip)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor onPill MEMBER onPill)
    Q_PROPERTY(QColor idlePill MEMBER idlePill)
    Q_PROPERTY(QColor connectedPill MEMBER connectedPill)
    Q_PROPERTY(QColor hostPill MEMBER hostPill)
    Q_PROPERTY(QColor memberPill MEMBER memberPill)
    Q_PROPERTY(QColor danger MEMBER danger)
    Q_PROPERTY(QColor noticeFill MEMBER noticeFill)
    Q_PROPERTY(QColor noticeText MEMBER noticeText)
    Q_PROPERTY(QColor bannerFill MEMBER bannerFill)
    Q_PROPERTY(QColor bannerText MEMBER bannerText)
    Q_PROPERTY(QColor button MEMBER button)
    Q_PROPERTY(QColor buttonText MEMBER buttonText)
    Q_PROPERTY(QColor buttonDisabled MEMBER buttonDisabled)
    Q_PROPERTY(QColor gridBox MEMBER gridBox)
    Q_PROPERTY(QColor tileTop MEMBER tileTop)
    Q_PROPERTY(QColor tileBottom MEMBER tileBottom)
    Q_PROPERTY(QColor tileIcon MEMBER tileIcon)
    Q_PROPERTY(QColor nameTag MEMBER nameTag)
    Q_PROPERTY(QColor nameTagText MEMBER nameTagText)
    Q_PROPERTY(QColor emptyTile MEMBER emptyTile)
    Q_PROPERTY(QColor emptyTileIcon MEMBER emptyTileIcon)
    Q_PROPERTY(QColor dot MEMBER dot)
    Q_PROPERTY(QColor currentDot MEMBER currentDot)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double narrowCardRadius MEMBER narrowCardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double narrowCardPadding MEMBER narrowCardPadding)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double wideMaxWidth MEMBER wideMaxWidth)
    Q_PROPERTY(double maxWidth MEMBER maxWidth)
    Q_PROPERTY(double chipMaxWidth MEMBER chipMaxWidth)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double pillIcon MEMBER pillIcon)
    Q_PROPERTY(double pillText MEMBER pillText)
    Q_PROPERTY(double hintText MEMBER hintText)
    Q_PROPERTY(double narrowHintText MEMBER narrowHintText)
    Q_PROPERTY(double gridPadding MEMBER gridPadding)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double currentDotWidth MEMBER currentDotWidth)
    Q_PROPERTY(int dotDuration MEMBER dotDuration)
public:
    // Q_GADGET ends in a private section, so the public label must stay ahead of the fields even
    // though this is a struct. A QColor without an initialiser is invalid, so a
    // default-constructed MeetingRoles has sizes but no usable colours.
    QColor statusPill;
    QColor statusPillText;
    // The cards, their chips and the accent of the type pill and the buttons.
    QColor card;
    QColor cardBorder;
    QColor cardText;
    QColor cardSecondaryText;
    QColor chip;
    QColor accent;
    QColor onPill;
    QColor idlePill;
    QColor connectedPill;
    QColor hostPill;
    QColor memberPill;
    QColor danger;
    // The amber notice and the red banner of the host's locks.
    QColor noticeFill;
    QColor noticeText;
    QColor bannerFill;
    QColor bannerText;
    QColor button;
    QColor buttonText;
    QColor buttonDisabled;
    // The video grid's box, its dark tiles and the page dots.
    QColor gridBox;
    QColor tileTop;
    QColor tileBottom;
    QColor tileIcon;
    QColor nameTag;
    QColor nameTagText;
    QColor emptyTile;
    QColor emptyTileIcon;
    QColor dot;
    QColor currentDot;
    double cardRadius = 18;
    // The narrow card has 2 less of both radius and padding, 16 against 18 and 12 against 14;
    // change the values in pairs to keep that step.
    double narrowCardRadius = 16;
    double cardPadding = 14;
    double narrowCardPadding = 12;
    double gap = 14;
    double wideMaxWidth = 1340;
    double maxWidth = 860;
    double chipMaxWidth = 220;
    double avatarSize = 34;
    double pillIcon = 14;
    double pillText = 12;
    double hintText = 13;
    double narrowHintText = 12;
    double gridPadding = 12;
    double dotSize = 8;
    // Twice dotSize, 16 against 8. The two are separate numbers, so a change to one does not carry
    // over to the other.
    double currentDotWidth = 16;
    int dotDuration = 180;

    static MeetingRoles light();
    static MeetingRoles dark();

    // Compares every field, the doubles exactly, and picks up a newly added field by itself.
    friend bool operator==(const MeetingRoles &, const MeetingRoles &) = default;
};

} // namespace lanmere
