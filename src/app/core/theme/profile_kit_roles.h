#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The grouped-list look of the profile screens and the small views they open (common groups,
// the enlarged avatar, the friend selector): colours that differ by theme and the sizes that
// fall outside the spacing and radius scales, so the views write none of them out
// (`Theme.profile.cellIconSize`).
struct ProfileKitRoles
{
    Q_GADGET
    QML_VALUE_TYPE(profileKitRoles)
    // Colours.
    Q_PROPERTY(QColor sectionFill MEMBER sectionFill)
    Q_PROPERTY(QColor sectionDivider MEMBER sectionDivider)
    Q_PROPERTY(QColor chevron MEMBER chevron)
    Q_PROPERTY(QColor tintedCaption MEMBER tintedCaption)
    Q_PROPERTY(QColor headerButtonFill MEMBER headerButtonFill)
    Q_PROPERTY(QColor onHeader MEMBER onHeader)
    Q_PROPERTY(QColor pageSurface MEMBER pageSurface)
    // Sections and cells.
    Q_PROPERTY(double sectionRadius MEMBER sectionRadius)
    Q_PROPERTY(double dividerThickness MEMBER dividerThickness)
    Q_PROPERTY(double cellIconSize MEMBER cellIconSize)
    Q_PROPERTY(double infoCellGap MEMBER infoCellGap)
    Q_PROPERTY(double infoCellPadding MEMBER infoCellPadding)
    Q_PROPERTY(double trailingGap MEMBER trailingGap)
    Q_PROPERTY(double chevronSize MEMBER chevronSize)
    // Action buttons.
    Q_PROPERTY(double actionButtonSize MEMBER actionButtonSize)
    Q_PROPERTY(double actionButtonRadius MEMBER actionButtonRadius)
    Q_PROPERTY(double actionIconSize MEMBER actionIconSize)
    Q_PROPERTY(double actionCaptionGap MEMBER actionCaptionGap)
    Q_PROPERTY(double actionTintOpacity MEMBER actionTintOpacity)
    Q_PROPERTY(double loadingRingSize MEMBER loadingRingSize)
    // Action sheets.
    Q_PROPERTY(double sheetRadius MEMBER sheetRadius)
    Q_PROPERTY(double sheetInset MEMBER sheetInset)
    Q_PROPERTY(lanmere::TextStyle sheetTitle MEMBER sheetTitle)
    Q_PROPERTY(lanmere::TextStyle sheetItem MEMBER sheetItem)
    Q_PROPERTY(lanmere::TextStyle sheetCancel MEMBER sheetCancel)
    Q_PROPERTY(lanmere::TextStyle tintedCaptionText MEMBER tintedCaptionText)
    // The views the profile opens.
    Q_PROPERTY(double groupAvatarSize MEMBER groupAvatarSize)
    Q_PROPERTY(double emptyGroupsIconSize MEMBER emptyGroupsIconSize)
    Q_PROPERTY(double viewerAvatarSize MEMBER viewerAvatarSize)
    Q_PROPERTY(double selectorHeightFraction MEMBER selectorHeightFraction)
    Q_PROPERTY(double selectorRadius MEMBER selectorRadius)
    Q_PROPERTY(double selectorAvatarSize MEMBER selectorAvatarSize)
    Q_PROPERTY(double emptySelectorIconSize MEMBER emptySelectorIconSize)

public:
    QColor sectionFill;      // the cards of the grouped list and of the action sheets
    QColor sectionDivider;   // hairlines between their rows
    QColor chevron;          // the trailing arrow, the same grey in both themes
    QColor tintedCaption;    // a tinted action button's caption
    QColor headerButtonFill; // a header action button's circle over the coloured header
    QColor onHeader;         // icons, rings and captions over the coloured header
    QColor pageSurface;      // the common groups' bar and the friend selector's sheet

    double sectionRadius = 10;
    double dividerThickness = 0.5;
    double cellIconSize = 24;
    double infoCellGap = 2;
    double infoCellPadding = 10; // above and below
    double trailingGap = 6;
    double chevronSize = 22;

    double actionButtonSize = 56;
    double actionButtonRadius = 16;
    double actionIconSize = 26;
    double actionCaptionGap = 6;
    double actionTintOpacity = 0.10;
    double loadingRingSize = 24;

    double sheetRadius = 14;
    double sheetInset = 8;
    TextStyle sheetTitle;
    TextStyle sheetItem;
    TextStyle sheetCancel;
    TextStyle tintedCaptionText;

    double groupAvatarSize = 48;
    double emptyGroupsIconSize = 64;
    double viewerAvatarSize = 280;
    double selectorHeightFraction = 0.7;
    double selectorRadius = 20;
    double selectorAvatarSize = 44;
    double emptySelectorIconSize = 48;

    static ProfileKitRoles light();
    static ProfileKitRoles dark();

    friend bool operator==(const ProfileKitRoles &, const ProfileKitRoles &) = default;
};

} // namespace lanmere
