#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The group and channel settings editor and the group announcements: their indigo accent and
// the sizes that fall outside the scales, in both themes (`Theme.groups.avatarSize`).
struct GroupRoles
{
    Q_GADGET
    QML_VALUE_TYPE(groupRoles)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentTint MEMBER accentTint)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor valid MEMBER valid)
    Q_PROPERTY(QColor invalid MEMBER invalid)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(QColor badgeIcon MEMBER badgeIcon)
    Q_PROPERTY(QColor band MEMBER band)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double badgeSize MEMBER badgeSize)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double fieldRadius MEMBER fieldRadius)
    Q_PROPERTY(double outlineWidth MEMBER outlineWidth)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(double tileIconSize MEMBER tileIconSize)
    Q_PROPERTY(double sheetIconSize MEMBER sheetIconSize)
    Q_PROPERTY(double sheetRowHeight MEMBER sheetRowHeight)
    Q_PROPERTY(double bandHeight MEMBER bandHeight)
    Q_PROPERTY(double authorAvatarSize MEMBER authorAvatarSize)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double editorMinLines MEMBER editorMinLines)
    Q_PROPERTY(double editorMaxLines MEMBER editorMaxLines)
    Q_PROPERTY(double descriptionMaxLines MEMBER descriptionMaxLines)
    Q_PROPERTY(lanmere::TextStyle nameText MEMBER nameText)
    Q_PROPERTY(lanmere::TextStyle tileTitle MEMBER tileTitle)
    Q_PROPERTY(lanmere::TextStyle tileSubtitle MEMBER tileSubtitle)
    Q_PROPERTY(lanmere::TextStyle sheetItem MEMBER sheetItem)
    Q_PROPERTY(lanmere::TextStyle content MEMBER content)
    Q_PROPERTY(lanmere::TextStyle author MEMBER author)

public:
    QColor accent;     // indigo: links, icons, switches and radios of these screens
    QColor accentTint; // the person icon's circle
    QColor cardFill;   // sections and announcement cards
    QColor fieldFill;  // the handle box
    QColor valid;      // the handle's check mark
    QColor invalid;    // its error mark, outline and text
    QColor badgeFill;  // the camera badge on the avatar
    QColor badgeIcon;
    QColor band;       // between the sheet's rows and "取消"

    double avatarSize = 70;
    double badgeSize = 24;
    double cardRadius = 12;
    double fieldRadius = 10;
    double outlineWidth = 1.5;
    double markSize = 20;
    double tileIconSize = 24;
    double sheetIconSize = 24;
    double sheetRowHeight = 56;
    double bandHeight = 8;
    double authorAvatarSize = 36;
    double emptyIconSize = 64;
    double editorMinLines = 3;
    double editorMaxLines = 8;
    double descriptionMaxLines = 4;
    TextStyle nameText;     // 18
    TextStyle tileTitle;    // 15
    TextStyle tileSubtitle; // 12
    TextStyle sheetItem;    // 17
    TextStyle content;      // 15, line height 1.5
    TextStyle author;

    static GroupRoles light();
    static GroupRoles dark();

    friend bool operator==(const GroupRoles &, const GroupRoles &) = default;
};

} // namespace lanmere
