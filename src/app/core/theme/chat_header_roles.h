/*
 * Carries the colours, sizes and text styles of the chat header to QML as one value type, with a
 * static factory for each theme. The sizes have defaults in the struct, while colours and text
 * styles have none, so a value built directly has a layout but no palette. QML reads the fields
 * through the Q_PROPERTY list, and the defaulted equality compares one whole set with another.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The conversation's top bar, its menu and the toast at the top of the page: colours that
// differ by theme and the sizes outside the spacing and radius scales
// (`Theme.chatHeader.barHeight`).
struct ChatHeaderRoles
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it stays a copyable
    // value and has no change signals. The macro leaves the access level at private, which is why
    // public: has to come back before the fields. A new field needs a Q_PROPERTY line as well, or
    // QML cannot see it.
    Q_GADGET
    QML_VALUE_TYPE(chatHeaderRoles)
    // The bar.
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor barTranslucentFill MEMBER barTranslucentFill)
    Q_PROPERTY(QColor barShadow MEMBER barShadow)
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double barPadding MEMBER barPadding)
    Q_PROPERTY(double barShadowOffset MEMBER barShadowOffset)
    Q_PROPERTY(double barShadowBlur MEMBER barShadowBlur)
    Q_PROPERTY(double blurSigma MEMBER blurSigma)
    Q_PROPERTY(double embeddedGap MEMBER embeddedGap)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double avatarGap MEMBER avatarGap)
    Q_PROPERTY(double titleBoxRadius MEMBER titleBoxRadius)
    Q_PROPERTY(double emojiStatusSize MEMBER emojiStatusSize)
    Q_PROPERTY(double emojiStatusGap MEMBER emojiStatusGap)
    Q_PROPERTY(double subtitleGap MEMBER subtitleGap)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(lanmere::TextStyle title MEMBER title)
    Q_PROPERTY(lanmere::TextStyle subtitle MEMBER subtitle)
    Q_PROPERTY(QColor online MEMBER online)
    Q_PROPERTY(QColor typing MEMBER typing)
    // The back button's badge.
    Q_PROPERTY(double badgeRadius MEMBER badgeRadius)
    Q_PROPERTY(lanmere::TextStyle badgeText MEMBER badgeText)
    // The menu.
    Q_PROPERTY(QColor menuFill MEMBER menuFill)
    Q_PROPERTY(double menuWidth MEMBER menuWidth)
    Q_PROPERTY(double menuDrop MEMBER menuDrop)
    // The top toast.
    Q_PROPERTY(QColor toastFill MEMBER toastFill)
    Q_PROPERTY(QColor toastShadow MEMBER toastShadow)
    Q_PROPERTY(QColor toastCheckFill MEMBER toastCheckFill)
    Q_PROPERTY(lanmere::TextStyle toastText MEMBER toastText)
    Q_PROPERTY(double toastRadius MEMBER toastRadius)
    Q_PROPERTY(double toastTop MEMBER toastTop)
    Q_PROPERTY(double toastSlide MEMBER toastSlide)
    Q_PROPERTY(double toastCheckSize MEMBER toastCheckSize)
    Q_PROPERTY(double toastCheckIconSize MEMBER toastCheckIconSize)
    Q_PROPERTY(double toastGap MEMBER toastGap)
    Q_PROPERTY(double toastShadowOffset MEMBER toastShadowOffset)
    Q_PROPERTY(double toastShadowBlur MEMBER toastShadowBlur)

public:
    // A QColor without an initialiser is invalid until it is set, so a colour added here has to be
    // given a value for both themes.
    QColor barFill;            // embedded: opaque
    QColor barTranslucentFill; // routed: over the blurred content behind it
    QColor barShadow;
    double barHeight = 56;
    double barPadding = 4;
    double barShadowOffset = 6;
    double barShadowBlur = 18;
    // Matters only with barTranslucentFill: behind an opaque fill the blur would not show.
    double blurSigma = 30;
    double embeddedGap = 12; // in place of the back button
    double avatarSize = 40;
    double avatarGap = 10;
    double titleBoxRadius = 14;
    double emojiStatusSize = 18;
    double emojiStatusGap = 4;
    double subtitleGap = 2;
    double iconSize = 20;
    TextStyle title;
    TextStyle subtitle;
    QColor online;
    QColor typing;

    // Half of the smallest fully round badge: 8 gives a circle 16 across, and a wider badge
    // becomes a pill.
    double badgeRadius = 8;
    TextStyle badgeText;

    QColor menuFill;
    double menuWidth = 200;
    double menuDrop = 50; // below the button's top

    QColor toastFill;
    QColor toastShadow;
    QColor toastCheckFill;
    TextStyle toastText;
    // Gives fully round ends to a toast up to 44 tall; a taller one has straight sides between its
    // corners.
    double toastRadius = 22;
    double toastTop = 60;
    double toastSlide = 50;
    double toastCheckSize = 22;
    // Kept below toastCheckSize so that the disc shows round the mark: centred, (22 - 14) / 2
    // leaves 4 on each side.
    double toastCheckIconSize = 14;
    double toastGap = 10;
    double toastShadowOffset = 4;
    double toastShadowBlur = 20;

    static ChatHeaderRoles light();
    static ChatHeaderRoles dark();

    // Compares field by field, so TextStyle needs an equality of its own; sizes are compared
    // exactly.
    friend bool operator==(const ChatHeaderRoles &, const ChatHeaderRoles &) = default;
};

} // namespace lanmere
