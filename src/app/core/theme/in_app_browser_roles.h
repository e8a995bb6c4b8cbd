/*
 * Gathers the look of the browser panel and the portal's web view in one value that QML reads by
 * property. Colours and text styles are filled by the two factories, and the sizes are fixed here
 * for both themes. Several sizes depend on one another, such as the header's circles and its pill,
 * so check the neighbours before changing one.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The web views: the in-app browser's panel (header, address pill, progress line, more-options
// sheet) and the portal's web view (loading line, open-outside button), in both themes
// (`Theme.inAppBrowser.pillHeight`).
struct InAppBrowserRoles
{
    // QML_VALUE_TYPE gives the type its QML name, which has to start with a lower-case letter as
    // value types do. Q_GADGET switches the access to private, so the fields need the `public:`
    // further down.
    Q_GADGET
    QML_VALUE_TYPE(inAppBrowserRoles)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor panelFill MEMBER panelFill)
    Q_PROPERTY(QColor headerFill MEMBER headerFill)
    Q_PROPERTY(QColor webFill MEMBER webFill)
    Q_PROPERTY(double panelRadius MEMBER panelRadius)
    Q_PROPERTY(double panelTopGap MEMBER panelTopGap)
    Q_PROPERTY(QColor handle MEMBER handle)
    Q_PROPERTY(double handleWidth MEMBER handleWidth)
    Q_PROPERTY(double handleHeight MEMBER handleHeight)
    Q_PROPERTY(double handleTop MEMBER handleTop)
    Q_PROPERTY(double headerPadding MEMBER headerPadding)
    Q_PROPERTY(QColor circleFill MEMBER circleFill)
    Q_PROPERTY(QColor circleIcon MEMBER circleIcon)
    Q_PROPERTY(double circleSize MEMBER circleSize)
    Q_PROPERTY(double circleIconSize MEMBER circleIconSize)
    Q_PROPERTY(QColor pillFill MEMBER pillFill)
    Q_PROPERTY(QColor pillShadow MEMBER pillShadow)
    Q_PROPERTY(double pillHeight MEMBER pillHeight)
    Q_PROPERTY(double pillIconSize MEMBER pillIconSize)
    Q_PROPERTY(QColor lock MEMBER lock)
    Q_PROPERTY(lanmere::TextStyle domain MEMBER domain)
    Q_PROPERTY(double spinnerSize MEMBER spinnerSize)
    Q_PROPERTY(double progressHeight MEMBER progressHeight)
    Q_PROPERTY(QColor sheetFill MEMBER sheetFill)
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double optionIconSize MEMBER optionIconSize)
    Q_PROPERTY(lanmere::TextStyle sheetTitle MEMBER sheetTitle)
    Q_PROPERTY(lanmere::TextStyle sheetUrl MEMBER sheetUrl)
    Q_PROPERTY(lanmere::TextStyle option MEMBER option)
    Q_PROPERTY(QColor openFill MEMBER openFill)
    Q_PROPERTY(QColor openIcon MEMBER openIcon)
    Q_PROPERTY(double openSize MEMBER openSize)
    Q_PROPERTY(double openMargin MEMBER openMargin)
    Q_PROPERTY(double openRadius MEMBER openRadius)

public:
    QColor accent;
    QColor panelFill;
    QColor headerFill;
    QColor webFill;
    double panelRadius = 16;
    double panelTopGap = 48;
    QColor handle;
    double handleWidth = 36;
    double handleHeight = 5;
    // With the handle's own height this puts its lower edge at 8 + 5 = 13 from the top.
    double handleTop = 8;
    double headerPadding = 12;
    QColor circleFill;
    QColor circleIcon;
    // The same 36 as pillHeight, so circles and pill line up in the header; change both together.
    // The 20 icon, when centred, leaves (36 - 20) / 2 = 8 around it.
    double circleSize = 36;
    double circleIconSize = 20;
    QColor pillFill;
    // Fully transparent in the dark theme rather than unset, so it is a valid colour in both.
    QColor pillShadow;
    double pillHeight = 36;
    double pillIconSize = 14;
    QColor lock;
    // At size 14 and line height 1.2 a line takes 16.8, well within the pill's 36.
    TextStyle domain;
    double spinnerSize = 14;
    double progressHeight = 2;
    QColor sheetFill;
    double sheetRadius = 12;
    double optionIconSize = 24;
    TextStyle sheetTitle;
    TextStyle sheetUrl;
    TextStyle option;
    QColor openFill;
    QColor openIcon;
    double openSize = 42;
    double openMargin = 12;
    double openRadius = 12;

    static InAppBrowserRoles light();
    static InAppBrowserRoles dark();

    // A single differing field makes two values unequal, so light and dark never compare equal.
    friend bool operator==(const InAppBrowserRoles &, const InAppBrowserRoles &) = default;
};

} // namespace lanmere
