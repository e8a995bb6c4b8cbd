/*
 * Carries the look of the moments' cards, detail page, picture viewers and inline video to QML as
 * a single value. Colours and text styles are declared without values, because many of them depend
 * on the theme's ink, and are set when light() or dark() builds the struct. The sizes have their
 * numbers here and are the same in both themes. Each field is exposed by a property line of the
 * same name, and a theme change reaches QML by replacing the whole value, since the single
 * properties have no change signal.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The waterfall card's cover, badges and like burst, the detail page's content and comment
// section, and the moments' picture viewers and inline video player (`Theme.momentOps.playBadge`).
struct MomentOpsRoles
{
    // This macro leaves the struct in a private section, so the public label after the property
    // lines is what makes the fields reachable from C++, including from opsRoles(), which assigns
    // them one by one.
    Q_GADGET
    QML_VALUE_TYPE(momentOpsRoles)
    // Colours.
    Q_PROPERTY(QColor coverFill MEMBER coverFill)
    Q_PROPERTY(QColor coverIcon MEMBER coverIcon)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(QColor onBadge MEMBER onBadge)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow)
    Q_PROPERTY(QColor statIdle MEMBER statIdle)
    Q_PROPERTY(QColor statActive MEMBER statActive)
    Q_PROPERTY(QColor sectionFill MEMBER sectionFill)
    Q_PROPERTY(QColor countBadgeFill MEMBER countBadgeFill)
    Q_PROPERTY(QColor viewerInk MEMBER viewerInk)
    Q_PROPERTY(QColor viewerDim MEMBER viewerDim)
    Q_PROPERTY(QColor viewerShade MEMBER viewerShade)
    Q_PROPERTY(QColor videoFailedFill MEMBER videoFailedFill)
    Q_PROPERTY(QColor videoFailedInk MEMBER videoFailedInk)
    Q_PROPERTY(QColor videoLoadingFill MEMBER videoLoadingFill)
    // Text.
    Q_PROPERTY(lanmere::TextStyle cardText MEMBER cardText)
    Q_PROPERTY(lanmere::TextStyle cardCount MEMBER cardCount)
    Q_PROPERTY(lanmere::TextStyle badgeCount MEMBER badgeCount)
    Q_PROPERTY(lanmere::TextStyle detailName MEMBER detailName)
    Q_PROPERTY(lanmere::TextStyle detailTime MEMBER detailTime)
    Q_PROPERTY(lanmere::TextStyle detailBody MEMBER detailBody)
    Q_PROPERTY(lanmere::TextStyle stat MEMBER stat)
    Q_PROPERTY(lanmere::TextStyle sectionTitle MEMBER sectionTitle)
    Q_PROPERTY(lanmere::TextStyle sectionBadge MEMBER sectionBadge)
    Q_PROPERTY(lanmere::TextStyle emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(lanmere::TextStyle emptyHint MEMBER emptyHint)
    Q_PROPERTY(lanmere::TextStyle viewerCounter MEMBER viewerCounter)
    Q_PROPERTY(lanmere::TextStyle viewerPill MEMBER viewerPill)
    Q_PROPERTY(lanmere::TextStyle videoTime MEMBER videoTime)
    Q_PROPERTY(lanmere::TextStyle videoFailed MEMBER videoFailed)
    // Sizes.
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardShadowBlur MEMBER cardShadowBlur)
    Q_PROPERTY(double cardShadowOffset MEMBER cardShadowOffset)
    Q_PROPERTY(int cardTextLines MEMBER cardTextLines)
    Q_PROPERTY(double cardEmoji MEMBER cardEmoji)
    Q_PROPERTY(double cardGap MEMBER cardGap)
    Q_PROPERTY(double coverFade MEMBER coverFade)
    Q_PROPERTY(double coverSpinner MEMBER coverSpinner)
    Q_PROPERTY(double coverIconSize MEMBER coverIconSize)
    Q_PROPERTY(double playBadge MEMBER playBadge)
    Q_PROPERTY(double playBadgeIcon MEMBER playBadgeIcon)
    Q_PROPERTY(double countBadgeInset MEMBER countBadgeInset)
    Q_PROPERTY(double countBadgeRadius MEMBER countBadgeRadius)
    Q_PROPERTY(double countBadgeIcon MEMBER countBadgeIcon)
    Q_PROPERTY(double burstSize MEMBER burstSize)
    Q_PROPERTY(double detailAvatar MEMBER detailAvatar)
    Q_PROPERTY(double detailEmoji MEMBER detailEmoji)
    Q_PROPERTY(double blockGap MEMBER blockGap)
    Q_PROPERTY(double statsGap MEMBER statsGap)
    Q_PROPERTY(double statIcon MEMBER statIcon)
    Q_PROPERTY(double statSpacing MEMBER statSpacing)
    Q_PROPERTY(double chipSpacing MEMBER chipSpacing)
    Q_PROPERTY(double chipRowSpacing MEMBER chipRowSpacing)
    Q_PROPERTY(double imageRadius MEMBER imageRadius)
    Q_PROPERTY(double imageIcon MEMBER imageIcon)
    Q_PROPERTY(double cellIcon MEMBER cellIcon)
    Q_PROPERTY(double singleImageMaxDecode MEMBER singleImageMaxDecode)
    Q_PROPERTY(double sectionRadius MEMBER sectionRadius)
    Q_PROPERTY(double sectionIcon MEMBER sectionIcon)
    Q_PROPERTY(double emptyIcon MEMBER emptyIcon)
    Q_PROPERTY(double viewerBarHeight MEMBER viewerBarHeight)
    Q_PROPERTY(double viewerIcon MEMBER viewerIcon)
    Q_PROPERTY(double viewerFailedIcon MEMBER viewerFailedIcon)
    Q_PROPERTY(double viewerFade MEMBER viewerFade)
    Q_PROPERTY(double dotWidth MEMBER dotWidth)
    Q_PROPERTY(double dotSize MEMBER dotSize)
    Q_PROPERTY(double dotMargin MEMBER dotMargin)
    Q_PROPERTY(double dotsBottom MEMBER dotsBottom)
    Q_PROPERTY(double closeButton MEMBER closeButton)
    Q_PROPERTY(double closeIcon MEMBER closeIcon)
    Q_PROPERTY(double closeInset MEMBER closeInset)
    Q_PROPERTY(double pillRadius MEMBER pillRadius)
    Q_PROPERTY(double pillBottom MEMBER pillBottom)
    Q_PROPERTY(double videoBoxHeight MEMBER videoBoxHeight)
    Q_PROPERTY(double videoRadius MEMBER videoRadius)
    Q_PROPERTY(double videoPlayButton MEMBER videoPlayButton)
    Q_PROPERTY(double videoPlayIcon MEMBER videoPlayIcon)
    Q_PROPERTY(double videoFailedIcon MEMBER videoFailedIcon)
    Q_PROPERTY(double videoThumbDecode MEMBER videoThumbDecode)

public:
    // One of the four colours that light() and dark() set themselves, with cardShadow, sectionFill
    // and videoFailedFill. The others come from opsRoles(). All are invalid in a
    // default-constructed value.
    QColor coverFill; // a cover still loading or failed
    QColor coverIcon;
    QColor badgeFill; // the play and count badges, the viewers' round buttons and pill
    QColor onBadge;
    QColor cardShadow;
    // The ink at 0.45, so it flips between black and white with the theme, while statActive is the
    // same red in both.
    QColor statIdle;
    QColor statActive;
    QColor sectionFill;
    // The app's accent colour in both themes. It is not a variant of badgeFill, which is black at
    // 0.54.
    QColor countBadgeFill;
    QColor viewerInk;
    QColor viewerDim;   // the dots not shown, a broken picture
    // Holds the same value as badgeFill, black at 0.54, but is set separately, so either can
    // change alone.
    QColor viewerShade; // the top of the viewer's bar gradient
    QColor videoFailedFill;
    // Matches the colour of the videoFailed text style, the ink at 0.45, so the icon and its
    // message look alike. The two are set on separate lines.
    QColor videoFailedInk;
    // Opaque black whatever the theme, unlike videoFailedFill, which is a faint tint that lets the
    // page show through.
    QColor videoLoadingFill;

    // The text styles carry their colour with them, and most colours depend on the ink, so they
    // get no initialiser here. opsRoles() gives each one its size, weight and colour in a single
    // assignment.
    TextStyle cardText;
    TextStyle cardCount;
    TextStyle badgeCount;
    TextStyle detailName;
    TextStyle detailTime;
    TextStyle detailBody;
    TextStyle stat;
    TextStyle sectionTitle;
    TextStyle sectionBadge;
    TextStyle emptyTitle;
    // Fainter than emptyTitle, 0.38 of the ink against 0.54, and 2 smaller, 13 against 15, so the
    // hint stays subordinate to the title.
    TextStyle emptyHint;
    TextStyle viewerCounter;
    TextStyle viewerPill;
    TextStyle videoTime;
    TextStyle videoFailed;

    // From here on the values are common to both themes; none of them is touched by opsRoles(),
    // light() or dark().
    double cardRadius = 12;
    double cardShadowBlur = 10;
    double cardShadowOffset = 2;
    // A number of lines and not a length, hence an int among the doubles.
    int cardTextLines = 2;
    double cardEmoji = 18;
    double cardGap = 8;
    double coverFade = 150;
    double coverSpinner = 16;
    double coverIconSize = 28;
    double playBadge = 44;
    // Centred in the badge, 26 in 44 leaves 9 on each side. The larger videoPlayButton keeps
    // nearly the same proportion, 36 in 60.
    double playBadgeIcon = 26;
    double countBadgeInset = 8;
    double countBadgeRadius = 10;
    double countBadgeIcon = 12;
    double burstSize = 80;
    double detailAvatar = 48;
    double detailEmoji = 22;
    double blockGap = 16;
    double statsGap = 20;
    double statIcon = 18;
    double statSpacing = 24;
    double chipSpacing = 8;
    double chipRowSpacing = 6;
    double imageRadius = 12;
    double imageIcon = 48;
    double cellIcon = 32;
    // Decoding cost grows with the square of the side: a picture 1600 by 1600 at 4 bytes a pixel
    // takes about 10 MB, and doubling this number would make that about 41 MB.
    double singleImageMaxDecode = 1600;
    double sectionRadius = 20;
    double sectionIcon = 20;
    double emptyIcon = 48;
    double viewerBarHeight = 56;
    double viewerIcon = 24;
    double viewerFailedIcon = 48;
    double viewerFade = 200;
    // With dotMargin on both sides, a dot of dotSize takes 14 of the row (8 + 2 x 3) and one of
    // this width takes 26. Changing the margin shifts both.
    double dotWidth = 20;
    double dotSize = 8;
    double dotMargin = 3;
    double dotsBottom = 24;
    double closeButton = 36;
    // Centred in closeButton, 20 in 36 leaves 8 on each side.
    double closeIcon = 20;
    double closeInset = 16;
    double pillRadius = 12;
    double pillBottom = 40;
    double videoBoxHeight = 200;
    double videoRadius = 12;
    double videoPlayButton = 60;
    double videoPlayIcon = 36;
    double videoFailedIcon = 40;
    // A quarter of singleImageMaxDecode, which by the same sum is a sixteenth of the memory: 400
    // by 400 at 4 bytes a pixel is 0.64 MB.
    double videoThumbDecode = 400;

    // Both functions return a complete, independent value. Start from one of them when a variant
    // is needed, so that no colour is left invalid.
    static MomentOpsRoles light();
    static MomentOpsRoles dark();

    // Covers colours, text styles and sizes alike, so two sets are equal only if every role
    // matches, and a field added later is compared without further work.
    friend bool operator==(const MomentOpsRoles &, const MomentOpsRoles &) = default;
};

} // namespace lanmere
