/*
 * Describes the look of the moment search page as a copyable value for QML. Sizes stand beside the
 * colours and styles of the same element instead of in a block of their own. The sizes have their
 * values here and are shared by both themes; the rest is filled in by light() and dark().
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The moment search page: its search box, the hot keywords and history headings, the chips
// and the empty view, in both themes (`Theme.momentSearch.boxHeight`).
struct MomentSearchRoles
{
    // Makes the struct readable from QML by property name. A field without a matching Q_PROPERTY
    // compiles, but QML cannot see it.
    Q_GADGET
    QML_VALUE_TYPE(momentSearchRoles)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor boxFill MEMBER boxFill)
    Q_PROPERTY(QColor boxIcon MEMBER boxIcon)
    Q_PROPERTY(double boxHeight MEMBER boxHeight)
    Q_PROPERTY(double boxRadius MEMBER boxRadius)
    Q_PROPERTY(double boxIconSize MEMBER boxIconSize)
    Q_PROPERTY(double boxButtonSize MEMBER boxButtonSize)
    Q_PROPERTY(QColor flame MEMBER flame)
    Q_PROPERTY(QColor historyIcon MEMBER historyIcon)
    Q_PROPERTY(double headingIconSize MEMBER headingIconSize)
    Q_PROPERTY(lanmere::TextStyle heading MEMBER heading)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double chipPaddingX MEMBER chipPaddingX)
    Q_PROPERTY(double chipPaddingY MEMBER chipPaddingY)
    Q_PROPERTY(lanmere::TextStyle chip MEMBER chip)
    Q_PROPERTY(lanmere::TextStyle historyEmpty MEMBER historyEmpty)
    Q_PROPERTY(double sectionGap MEMBER sectionGap)
    Q_PROPERTY(double sidePadding MEMBER sidePadding)
    Q_PROPERTY(QColor emptyIconFill MEMBER emptyIconFill)
    Q_PROPERTY(QColor emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(double emptyCircle MEMBER emptyCircle)
    Q_PROPERTY(double emptyIconSize MEMBER emptyIconSize)
    Q_PROPERTY(lanmere::TextStyle emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(lanmere::TextStyle emptyHint MEMBER emptyHint)
    Q_PROPERTY(double resultGap MEMBER resultGap)

public:
    // Invalid until a factory fills it, like the other colours; a set built with the plain
    // constructor has sizes but no usable colours.
    QColor accent;
    QColor pageFill;
    QColor boxFill;
    QColor boxIcon;
    double boxHeight = 40;
    // Half of boxHeight, 40 / 2 = 20, for fully round ends; change them together.
    double boxRadius = 20;
    double boxIconSize = 20;
    double boxButtonSize = 28;
    QColor flame;
    QColor historyIcon;
    double headingIconSize = 20;
    TextStyle heading;
    QColor chipFill;
    double chipRadius = 16;
    double chipPaddingX = 14;
    double chipPaddingY = 8;
    TextStyle chip;
    TextStyle historyEmpty;
    double sectionGap = 24;
    double sidePadding = 16;
    QColor emptyIconFill;
    QColor emptyIcon;
    double emptyCircle = 96;
    // Half of emptyCircle, so a centred icon leaves (96 - 48) / 2 = 24 on each side.
    double emptyIconSize = 48;
    TextStyle emptyTitle;
    TextStyle emptyHint;
    double resultGap = 12;

    static MomentSearchRoles light();
    static MomentSearchRoles dark();

    // Defaulted, so it covers new fields by itself and is true only when all of them match.
    friend bool operator==(const MomentSearchRoles &, const MomentSearchRoles &) = default;
};

} // namespace lanmere
