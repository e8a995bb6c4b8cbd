#pragma once

#include <QtQmlIntegration>

namespace lanmere {

// The steps of space between and around things, in logical pixels, the same in both themes
// (`Theme.spacing.md`).
struct SpacingScale
{
    Q_GADGET
    QML_VALUE_TYPE(spacingScale)
    Q_PROPERTY(double xxs MEMBER xxs)
    Q_PROPERTY(double xs MEMBER xs)
    Q_PROPERTY(double sm MEMBER sm)
    Q_PROPERTY(double md MEMBER md)
    Q_PROPERTY(double lg MEMBER lg)
    Q_PROPERTY(double xl MEMBER xl)
    Q_PROPERTY(double xxl MEMBER xxl)

public:
    double xxs = 2;
    double xs = 4;
    double sm = 8;
    double md = 12;
    double lg = 16; // a page's side margin
    double xl = 24;
    double xxl = 32;

    friend bool operator==(const SpacingScale &, const SpacingScale &) = default;
};

// The steps of corner radius, in logical pixels, the same in both themes
// (`Theme.radius.md`). A circle or a full pill takes half its height instead.
struct RadiusScale
{
    Q_GADGET
    QML_VALUE_TYPE(radiusScale)
    Q_PROPERTY(double xs MEMBER xs)
    Q_PROPERTY(double sm MEMBER sm)
    Q_PROPERTY(double picture MEMBER picture)
    Q_PROPERTY(double md MEMBER md)
    Q_PROPERTY(double lg MEMBER lg)
    Q_PROPERTY(double xl MEMBER xl)
    Q_PROPERTY(double xxl MEMBER xxl)

public:
    double xs = 4;   // tags, check boxes
    double sm = 8;   // buttons, menu rows, strips, snack bars
    double picture = 10; // pictures and picture tiles in a grid (custom emoji)
    double md = 12;  // cards, tiles, chips, search boxes, menus
    double lg = 16;  // dialogs, sheets, floating cards
    double xl = 20;  // tabs and filled text fields
    double xxl = 24; // large icon tiles

    friend bool operator==(const RadiusScale &, const RadiusScale &) = default;
};

} // namespace lanmere
