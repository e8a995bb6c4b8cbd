/*
 * Describes the look of the device and phone binding pages as a QML value type. Nearly everything
 * has its value here and is the same in both themes; light() and dark() start from these defaults
 * and set only the tile fill, the card shadow and the SMS notice style. Those three have no
 * default, so a value built directly lacks them.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The devices page, the desktop-login confirmation and the phone binding page
// (`Theme.devices.…`), in both themes.
struct DevicesRoles
{
    // Needed for the Q_PROPERTY lines to work on a plain struct, which remains copyable because it
    // does not derive from QObject.
    Q_GADGET
    QML_VALUE_TYPE(devicesRoles)
    // The devices page: the round tint behind a session's icon, the white icon on the swipe's red strip.
    Q_PROPERTY(double iconBoxSize MEMBER iconBoxSize)
    Q_PROPERTY(QColor onSwipeStrip MEMBER onSwipeStrip)
    Q_PROPERTY(double logoutAnimationSize MEMBER logoutAnimationSize)
    // The sign-out dialog's barrier: black at 40 %.
    Q_PROPERTY(QColor logoutScrim MEMBER logoutScrim)
    // The confirmation card.
    Q_PROPERTY(double cardMaxWidth MEMBER cardMaxWidth)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
    Q_PROPERTY(double cardShadowBlur MEMBER cardShadowBlur)
    Q_PROPERTY(double loadingHeight MEMBER loadingHeight)
    Q_PROPERTY(double stateIconSize MEMBER stateIconSize)
    Q_PROPERTY(double deviceIconBox MEMBER deviceIconBox)
    Q_PROPERTY(double deviceIconRadius MEMBER deviceIconRadius)
    Q_PROPERTY(double tileRadius MEMBER tileRadius)
    Q_PROPERTY(QColor tileFill MEMBER tileFill)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    // The phone binding page.
    Q_PROPERTY(lanmere::TextStyle smsNotice MEMBER smsNotice)
    Q_PROPERTY(double bindPadding MEMBER bindPadding)
    Q_PROPERTY(double noticeGap MEMBER noticeGap)
    Q_PROPERTY(double fieldGap MEMBER fieldGap)
    Q_PROPERTY(double codeGap MEMBER codeGap)
    Q_PROPERTY(double sendButtonWidth MEMBER sendButtonWidth)
    Q_PROPERTY(double sendButtonHeight MEMBER sendButtonHeight)
    Q_PROPERTY(double sendButtonPadding MEMBER sendButtonPadding)
    Q_PROPERTY(double bindGap MEMBER bindGap)
    Q_PROPERTY(double bindButtonHeight MEMBER bindButtonHeight)
    Q_PROPERTY(QColor bindAccent MEMBER bindAccent)
    Q_PROPERTY(double ringSize MEMBER ringSize)
    Q_PROPERTY(double ringStroke MEMBER ringStroke)

public:
    double iconBoxSize = 36;
    QColor onSwipeStrip = Qt::white;
    double logoutAnimationSize = 96;
    // The fourth number is alpha out of 255: 0.40 * 255 = 102.
    QColor logoutScrim = QColor(0, 0, 0, 102);

    // An upper limit for wide windows. With cardPadding on both sides, a card at full width has
    // 420 - 2 * 24 = 372 left for its content.
    double cardMaxWidth = 420;
    double cardRadius = 20;
    double cardPadding = 24;
    // Black in both themes but far stronger in the dark one: alpha 90 of 255, about 35 %, against
    // 14, about 5 %.
    QColor cardShadow;
    double cardShadowBlur = 18;
    double loadingHeight = 220;
    double stateIconSize = 56;
    double deviceIconBox = 72;
    double deviceIconRadius = 20;
    double tileRadius = 12;
    QColor tileFill;
    double buttonHeight = 44;

    // An orange picked per theme, as one shade would not read equally well on light and dark
    // pages.
    TextStyle smsNotice;
    double bindPadding = 20;
    double noticeGap = 16;
    double fieldGap = 16;
    double codeGap = 12;
    // With sendButtonPadding on both sides, 136 - 2 * 8 = 120 is left for the label, which a
    // longer translation has to fit.
    double sendButtonWidth = 136;
    double sendButtonHeight = 56;
    double sendButtonPadding = 8;
    double bindGap = 28;
    double bindButtonHeight = 48;
    // Written as a number and not set by the factories, so it does not follow changes to the app's
    // accent constant.
    QColor bindAccent = QColor::fromRgba(0xFF6366F1);
    // Has to stay below the button heights to fit inside: centred in the 48 bind button, it leaves
    // 13 above and below.
    double ringSize = 22;
    double ringStroke = 2;

    static DevicesRoles light();
    static DevicesRoles dark();

    friend bool operator==(const DevicesRoles &, const DevicesRoles &) = default;
};

} // namespace lanmere
