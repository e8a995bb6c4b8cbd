#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The special message bubbles (call, contact card, location, sticker, picture, wallet) and the
// picture viewers: colours that differ by theme and their fixed sizes
// (`Theme.mediaBubble.cardWidth`).
struct MediaBubbleRoles
{
    Q_GADGET
    QML_VALUE_TYPE(mediaBubbleRoles)
    Q_PROPERTY(QColor placeholderFill MEMBER placeholderFill)
    Q_PROPERTY(QColor placeholderIcon MEMBER placeholderIcon)
    Q_PROPERTY(QColor softFill MEMBER softFill)
    Q_PROPERTY(QColor stickerIcon MEMBER stickerIcon)
    Q_PROPERTY(QColor locationPin MEMBER locationPin)
    Q_PROPERTY(QColor mapIcon MEMBER mapIcon)
    Q_PROPERTY(QColor mapPill MEMBER mapPill)
    Q_PROPERTY(QColor onMedia MEMBER onMedia)
    Q_PROPERTY(QColor timeShade MEMBER timeShade)
    Q_PROPERTY(QColor walletFill MEMBER walletFill)
    Q_PROPERTY(QColor onWallet MEMBER onWallet)
    Q_PROPERTY(QColor viewerBackground MEMBER viewerBackground)
    Q_PROPERTY(QColor viewerForeground MEMBER viewerForeground)
    Q_PROPERTY(QColor viewerMuted MEMBER viewerMuted)
    // Texts; their colours come from the bubble's palette or the roles above.
    Q_PROPERTY(lanmere::TextStyle cardTitle MEMBER cardTitle)
    Q_PROPERTY(lanmere::TextStyle cardText MEMBER cardText)
    Q_PROPERTY(lanmere::TextStyle cardDetail MEMBER cardDetail)
    Q_PROPERTY(lanmere::TextStyle cardSubtitle MEMBER cardSubtitle)
    Q_PROPERTY(lanmere::TextStyle cardFooter MEMBER cardFooter)
    Q_PROPERTY(lanmere::TextStyle cardTime MEMBER cardTime)
    Q_PROPERTY(lanmere::TextStyle pillText MEMBER pillText)
    Q_PROPERTY(lanmere::TextStyle viewerTitle MEMBER viewerTitle)
    Q_PROPERTY(double cardWidth MEMBER cardWidth)
    Q_PROPERTY(double locationWidth MEMBER locationWidth)
    Q_PROPERTY(double stickerSize MEMBER stickerSize)
    Q_PROPERTY(double mapAspect MEMBER mapAspect)
    Q_PROPERTY(double mapRadius MEMBER mapRadius)
    Q_PROPERTY(double badgeOpacity MEMBER badgeOpacity)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration)
public:
    QColor placeholderFill;
    QColor placeholderIcon;
    QColor softFill; // the map's and the sticker fallback's box
    QColor stickerIcon;
    QColor locationPin;
    QColor mapIcon;
    QColor mapPill;
    QColor onMedia; // text and icons over a picture
    QColor timeShade; // the bottom of a picture's time strip
    QColor walletFill;
    QColor onWallet;
    QColor viewerBackground;
    QColor viewerForeground;
    QColor viewerMuted;
    TextStyle cardTitle{16, 600};
    TextStyle cardText{14, 500};
    TextStyle cardDetail{14, 400};
    TextStyle cardSubtitle{13, 400};
    TextStyle cardFooter{12, 400};
    TextStyle cardTime{11, 400};
    TextStyle pillText{11, 600};
    TextStyle viewerTitle{16, 500};
    double cardWidth = 260;
    double locationWidth = 280;
    double stickerSize = 150;
    double mapAspect = 1.9;
    double mapRadius = 14;
    double badgeOpacity = 0.15;
    double fadeDuration = 150;

    static MediaBubbleRoles light();
    static MediaBubbleRoles dark();

    friend bool operator==(const MediaBubbleRoles &, const MediaBubbleRoles &) = default;
};

} // namespace lanmere
