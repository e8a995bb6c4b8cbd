/*
 * Carries the colours and sizes of the appearance screens as one copyable value for both C++ and
 * QML. The sizes get their values from the member defaults and are the same in both themes, while
 * the colours are filled in by light() or dark(). QML reads the members through properties of the
 * same names, so the property list and the member list have to be kept in step.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

namespace lanmere {

// The chat appearance settings, their two picker sheets and the personalization page
// (`Theme.appearance.swatchSize`), in both themes.
struct AppearanceRoles
{
    // Q_GADGET gives the struct properties without making it a QObject, so it can still be copied
    // and compared. It leaves private access behind it, which is why `public:` has to stand before
    // the members.
    Q_GADGET
    QML_VALUE_TYPE(appearanceRoles)
    // Colours.
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentGlow MEMBER accentGlow)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor swatchOutline MEMBER swatchOutline)
    Q_PROPERTY(QColor previewText MEMBER previewText)
    Q_PROPERTY(QColor pattern MEMBER pattern)
    Q_PROPERTY(QColor selectionRing MEMBER selectionRing)
    Q_PROPERTY(QColor nameShadow MEMBER nameShadow)
    Q_PROPERTY(QColor avatarRing MEMBER avatarRing)
    Q_PROPERTY(QColor optionFill MEMBER optionFill)
    // Sizes.
    Q_PROPERTY(double bubbleSheetFraction MEMBER bubbleSheetFraction)
    Q_PROPERTY(double backgroundSheetFraction MEMBER backgroundSheetFraction)
    Q_PROPERTY(double bubblePreviewHeight MEMBER bubblePreviewHeight)
    Q_PROPERTY(double backgroundPreviewHeight MEMBER backgroundPreviewHeight)
    Q_PROPERTY(double previewRadius MEMBER previewRadius)
    Q_PROPERTY(double sheetPatternOpacity MEMBER sheetPatternOpacity)
    Q_PROPERTY(double cellPatternOpacity MEMBER cellPatternOpacity)
    Q_PROPERTY(double previewTextSize MEMBER previewTextSize)
    Q_PROPERTY(double bubbleRadius MEMBER bubbleRadius)
    Q_PROPERTY(double bubbleTailRadius MEMBER bubbleTailRadius)
    Q_PROPERTY(double bubbleGridSpacing MEMBER bubbleGridSpacing)
    Q_PROPERTY(double bubbleCellAspect MEMBER bubbleCellAspect)
    Q_PROPERTY(double presetBarWidth MEMBER presetBarWidth)
    Q_PROPERTY(double presetBarHeight MEMBER presetBarHeight)
    Q_PROPERTY(double backgroundGridSpacing MEMBER backgroundGridSpacing)
    Q_PROPERTY(double backgroundCellAspect MEMBER backgroundCellAspect)
    Q_PROPERTY(double backgroundCellRadius MEMBER backgroundCellRadius)
    Q_PROPERTY(double bubbleMarkBorder MEMBER bubbleMarkBorder)
    Q_PROPERTY(double backgroundMarkBorder MEMBER backgroundMarkBorder)
    Q_PROPERTY(double markBadgeSize MEMBER markBadgeSize)
    Q_PROPERTY(int markDuration MEMBER markDuration)
    Q_PROPERTY(double solidSwatchSize MEMBER solidSwatchSize)
    Q_PROPERTY(double backgroundTileSwatch MEMBER backgroundTileSwatch)
    Q_PROPERTY(double bubbleTileCircle MEMBER bubbleTileCircle)
    Q_PROPERTY(double smallSampleSize MEMBER smallSampleSize)
    Q_PROPERTY(double largeSampleSize MEMBER largeSampleSize)
    Q_PROPERTY(double headerHeight MEMBER headerHeight)
    Q_PROPERTY(double headerPatternOpacity MEMBER headerPatternOpacity)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double avatarRingWidth MEMBER avatarRingWidth)
    Q_PROPERTY(double nameSize MEMBER nameSize)
    Q_PROPERTY(double swatchSize MEMBER swatchSize)
    Q_PROPERTY(double swatchSpacing MEMBER swatchSpacing)
    Q_PROPERTY(double swatchRingWidth MEMBER swatchRingWidth)

public:
    // The colours have no defaults: a default-constructed object holds invalid QColors until one
    // of the two builders has set them.
    QColor accent;        // marks, the save button, the option icons
    // Computed from the accent constant at opacity 0.3, not from the field above, so changing
    // `accent` on a copy leaves the glow as it was.
    QColor accentGlow;    // the soft glow round a marked cell
    QColor onAccent;      // check marks, the save label
    QColor swatchOutline; // the thin grey line round a swatch
    QColor previewText;   // preview bubbles' text, near-black on any fill
    // Opaque white in both themes; the pattern opacities are separate fields below and are not
    // worked into its alpha.
    QColor pattern;       // the wallpaper pattern over previews
    // Near-black in the light theme and white in the dark one.
    QColor selectionRing; // round a chosen personalization swatch
    QColor nameShadow;    // under the preview name
    QColor avatarRing;
    QColor optionFill;    // the background sheet's two option buttons

    // Neither builder assigns the sizes, so a change to a default from here down reaches both
    // themes at once.
    double bubbleSheetFraction = 0.7;
    double backgroundSheetFraction = 0.85;
    double bubblePreviewHeight = 180;
    double backgroundPreviewHeight = 280;
    double previewRadius = 16;
    double sheetPatternOpacity = 0.15;
    double cellPatternOpacity = 0.2;
    double previewTextSize = 14;
    double bubbleRadius = 16;
    double bubbleTailRadius = 4;
    double bubbleGridSpacing = 10;
    double bubbleCellAspect = 0.85;
    double presetBarWidth = 36;
    double presetBarHeight = 14;
    double backgroundGridSpacing = 12;
    double backgroundCellAspect = 0.75;
    double backgroundCellRadius = 12;
    double bubbleMarkBorder = 2;
    double backgroundMarkBorder = 3;
    double markBadgeSize = 20;
    // The one int among the doubles; its type is repeated in the property list, so a change has to
    // be made in both places.
    int markDuration = 200;
    double solidSwatchSize = 50;
    double backgroundTileSwatch = 32;
    double bubbleTileCircle = 24;
    double smallSampleSize = 12;
    double largeSampleSize = 20;
    double headerHeight = 200;
    double headerPatternOpacity = 0.2;
    double avatarSize = 80;
    double avatarRingWidth = 3;
    double nameSize = 20;
    double swatchSize = 44;
    double swatchSpacing = 12;
    double swatchRingWidth = 2.5;

    static AppearanceRoles light();
    static AppearanceRoles dark();

    // Compares all members, with the doubles matched exactly, and takes in new fields by itself.
    // The defaulted comparison of AppThemeData depends on it and would be deleted without it.
    friend bool operator==(const AppearanceRoles &, const AppearanceRoles &) = default;
};

} // namespace lanmere
