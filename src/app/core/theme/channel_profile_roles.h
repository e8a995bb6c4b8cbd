/*
 * Describes the look of the channel profile pages as one value type that QML reads by property.
 * Sizes, ratios and opacities are the same in both themes and have their defaults here. Colours
 * and text styles have none: light() and dark() fill them, and a default-constructed instance
 * lacks them. The properties map straight onto the public fields, so there is no getter or setter
 * logic to keep in step.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The channel profile, its subscriber list and the official announcement channel, in both
// themes (`Theme.channelProfile.subscriberAvatarSize`).
struct ChannelProfileRoles
{
    // The meta-object compiler records property types as written, which is why TextStyle is
    // spelled with its namespace in the properties below. Each property name must match a field,
    // and a field without a property stays invisible to QML.
    Q_GADGET
    QML_VALUE_TYPE(channelProfileRoles)
    Q_PROPERTY(QColor subscribersIcon MEMBER subscribersIcon)
    Q_PROPERTY(QColor requestsIcon MEMBER requestsIcon)
    Q_PROPERTY(QColor dot MEMBER dot)
    Q_PROPERTY(QColor tagFill MEMBER tagFill)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(QColor subtle MEMBER subtle)
    Q_PROPERTY(QColor hairline MEMBER hairline)
    Q_PROPERTY(QColor imageBox MEMBER imageBox)
    Q_PROPERTY(QColor gradientStart MEMBER gradientStart)
    Q_PROPERTY(QColor gradientEnd MEMBER gradientEnd)
    Q_PROPERTY(QColor onGradient MEMBER onGradient)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(QColor scrollButtonFill MEMBER scrollButtonFill)
    Q_PROPERTY(QColor onScrollButton MEMBER onScrollButton)
    Q_PROPERTY(double headerAvatarSize MEMBER headerAvatarSize)
    Q_PROPERTY(double headerAvatarRadius MEMBER headerAvatarRadius)
    Q_PROPERTY(double officialBadgeSize MEMBER officialBadgeSize)
    Q_PROPERTY(double moreDotSize MEMBER moreDotSize)
    Q_PROPERTY(double routedMaxWidth MEMBER routedMaxWidth)
    Q_PROPERTY(double subscriberAvatarSize MEMBER subscriberAvatarSize)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double tagRadius MEMBER tagRadius)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double headerIconSize MEMBER headerIconSize)
    Q_PROPERTY(double headerIconRadius MEMBER headerIconRadius)
    Q_PROPERTY(double aboutIconSize MEMBER aboutIconSize)
    Q_PROPERTY(double imageBoxHeight MEMBER imageBoxHeight)
    Q_PROPERTY(double imageAspect MEMBER imageAspect)
    Q_PROPERTY(double footerIconSize MEMBER footerIconSize)
    Q_PROPERTY(double scrollButtonSize MEMBER scrollButtonSize)
    Q_PROPERTY(double scrollButtonMargin MEMBER scrollButtonMargin)
    Q_PROPERTY(double listEndSpace MEMBER listEndSpace)
    Q_PROPERTY(double cardRise MEMBER cardRise)
    Q_PROPERTY(double disabledOpacity MEMBER disabledOpacity)
    Q_PROPERTY(lanmere::TextStyle name MEMBER name)
    Q_PROPERTY(lanmere::TextStyle subtitle MEMBER subtitle)
    Q_PROPERTY(lanmere::TextStyle menuCount MEMBER menuCount)
    Q_PROPERTY(lanmere::TextStyle subscriberName MEMBER subscriberName)
    Q_PROPERTY(lanmere::TextStyle handle MEMBER handle)
    Q_PROPERTY(lanmere::TextStyle tag MEMBER tag)
    Q_PROPERTY(lanmere::TextStyle barTitle MEMBER barTitle)
    Q_PROPERTY(lanmere::TextStyle headerTitle MEMBER headerTitle)
    Q_PROPERTY(lanmere::TextStyle headerBody MEMBER headerBody)
    Q_PROPERTY(lanmere::TextStyle chip MEMBER chip)
    Q_PROPERTY(lanmere::TextStyle divider MEMBER divider)
    Q_PROPERTY(lanmere::TextStyle cardText MEMBER cardText)
    Q_PROPERTY(lanmere::TextStyle footer MEMBER footer)
    Q_PROPERTY(lanmere::TextStyle aboutTitle MEMBER aboutTitle)

public:
    // These have no usable default, since a default QColor is invalid. Each is assigned either in
    // the shared helper or in both theme functions, and a new colour needs the same.
    QColor subscribersIcon; // the "订阅者" row's icon
    QColor requestsIcon;    // the "订阅请求" row's icon
    QColor dot;             // the more button's dot
    QColor tagFill;         // the faint accent behind the role tags and "官方"
    QColor cardFill;        // subscriber and announcement cards
    QColor cardBorder;
    QColor subtle;          // grey texts and icons
    QColor hairline;        // the day dividers' lines
    QColor imageBox;        // an announcement image's loading and failed box
    QColor gradientStart;   // the megaphone square
    QColor gradientEnd;
    QColor onGradient;
    QColor chipFill;        // "系统消息 · 仅官方可发布"
    QColor scrollButtonFill;
    QColor onScrollButton;

    double headerAvatarSize = 100;
    // A quarter of the avatar's size, which gives a rounded square; a full circle would need 50.
    double headerAvatarRadius = 25;
    double officialBadgeSize = 22;
    double moreDotSize = 8;
    double routedMaxWidth = 600;
    double subscriberAvatarSize = 44;
    double cardRadius = 12;
    double tagRadius = 4;
    double emptyIconSize = 56;
    double barHeight = 56;
    double headerIconSize = 72;
    double headerIconRadius = 20;
    double aboutIconSize = 64;
    double imageBoxHeight = 160; // the least height of an announcement picture
    // This is 9/16 and works together with the least height above. A picture 400 wide gets 400 x
    // 0.5625 = 225, while one 240 wide would get 135 and is held at 160. The two limits meet at a
    // width of about 284.
    double imageAspect = 0.5625; // its height to its width, cropped to fill
    double footerIconSize = 14;
    double scrollButtonSize = 44;
    double scrollButtonMargin = 20;
    double listEndSpace = 100;
    // A share and not a distance, so taller cards travel further: a card 200 high starts 10 lower,
    // one 400 high starts 20 lower.
    double cardRise = 0.05; // the entrance slides up from this share of the card's height
    double disabledOpacity = 0.4; // "分享频道" with nothing to share

    // A text style includes its colour, which depends on the theme for the names, titles and card
    // text. That is why the styles are filled by light() and dark() and not given defaults here
    // like the sizes.
    TextStyle name;
    TextStyle subtitle;
    TextStyle menuCount;
    TextStyle subscriberName;
    TextStyle handle;
    TextStyle tag;
    TextStyle barTitle;
    TextStyle headerTitle;
    TextStyle headerBody;
    TextStyle chip;
    TextStyle divider;
    TextStyle cardText;
    TextStyle footer;
    TextStyle aboutTitle;

    static ChannelProfileRoles light();
    static ChannelProfileRoles dark();

    // Compares all fields, doubles exactly, so two values from the same theme function are equal
    // while light() and dark() differ.
    friend bool operator==(const ChannelProfileRoles &, const ChannelProfileRoles &) = default;
};

} // namespace lanmere
