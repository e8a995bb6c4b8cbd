/*
 * Holds the look of the contacts screens as one QML value type, from colours and text styles to
 * sizes. Fields with an initialiser are the same in both themes; the rest are filled by light() or
 * dark(), which first take a shared base and then set what differs. cardShadow is the exception,
 * as it has a default that the dark theme overrides. A value built without a factory therefore has
 * its sizes but lacks most colours and its text styles.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The contacts screen, its index bar, the friend-request screen and the search-result tile,
// in both themes (`Theme.contacts.onlineDot`).
struct ContactsRoles
{
    // The property list and the fields below have to be kept in step by hand. MEMBER ties a
    // property straight to its field, so there are no accessors to update, but a field left out of
    // the list stays invisible to QML.
    Q_GADGET
    QML_VALUE_TYPE(contactsRoles)
    // The contacts screen.
    Q_PROPERTY(QColor onlineDot MEMBER onlineDot)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill)
    Q_PROPERTY(QColor statusOnline MEMBER statusOnline)
    Q_PROPERTY(QColor indexLetter MEMBER indexLetter)
    Q_PROPERTY(QColor indexActiveFill MEMBER indexActiveFill)
    Q_PROPERTY(QColor letterOverlayFill MEMBER letterOverlayFill)
    Q_PROPERTY(lanmere::TextStyle title MEMBER title)
    Q_PROPERTY(lanmere::TextStyle sectionHeader MEMBER sectionHeader)
    Q_PROPERTY(lanmere::TextStyle contactName MEMBER contactName)
    Q_PROPERTY(lanmere::TextStyle status MEMBER status)
    Q_PROPERTY(lanmere::TextStyle badgeText MEMBER badgeText)
    Q_PROPERTY(lanmere::TextStyle indexText MEMBER indexText)
    Q_PROPERTY(lanmere::TextStyle overlayLetter MEMBER overlayLetter)
    Q_PROPERTY(lanmere::TextStyle emptyTitle MEMBER emptyTitle)
    Q_PROPERTY(lanmere::TextStyle emptyHint MEMBER emptyHint)
    Q_PROPERTY(double searchHeight MEMBER searchHeight)
    Q_PROPERTY(double sectionHeaderHeight MEMBER sectionHeaderHeight)
    Q_PROPERTY(double avatarSize MEMBER avatarSize)
    Q_PROPERTY(double onlineDotSize MEMBER onlineDotSize)
    Q_PROPERTY(double onlineDotRing MEMBER onlineDotRing)
    Q_PROPERTY(double dividerIndent MEMBER dividerIndent)
    Q_PROPERTY(double badgeSize MEMBER badgeSize)
    Q_PROPERTY(double premiumRadius MEMBER premiumRadius)
    Q_PROPERTY(double emojiStatusSize MEMBER emojiStatusSize)
    Q_PROPERTY(double officialBadgeSize MEMBER officialBadgeSize)
    Q_PROPERTY(double indexCell MEMBER indexCell)
    Q_PROPERTY(double indexPadding MEMBER indexPadding)
    Q_PROPERTY(double indexEdge MEMBER indexEdge)
    Q_PROPERTY(double overlaySize MEMBER overlaySize)
    Q_PROPERTY(double overlayRadius MEMBER overlayRadius)
    Q_PROPERTY(double emptyAnimationSize MEMBER emptyAnimationSize)
    // The friend-request screen.
    Q_PROPERTY(QColor summaryFillTop MEMBER summaryFillTop)
    Q_PROPERTY(QColor summaryFillBottom MEMBER summaryFillBottom)
    Q_PROPERTY(QColor summaryBorder MEMBER summaryBorder)
    Q_PROPERTY(QColor accentTint MEMBER accentTint)
    Q_PROPERTY(QColor segmentSelectedFill MEMBER segmentSelectedFill)
    Q_PROPERTY(QColor segmentText MEMBER segmentText)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(bool cardShadow MEMBER cardShadow)
    Q_PROPERTY(QColor secondaryButtonText MEMBER secondaryButtonText)
    Q_PROPERTY(QColor failure MEMBER failure)
    Q_PROPERTY(QColor failureTint MEMBER failureTint)
    Q_PROPERTY(QColor grey MEMBER grey)
    Q_PROPERTY(lanmere::TextStyle summaryTitle MEMBER summaryTitle)
    Q_PROPERTY(lanmere::TextStyle summaryText MEMBER summaryText)
    Q_PROPERTY(lanmere::TextStyle summaryCount MEMBER summaryCount)
    Q_PROPERTY(lanmere::TextStyle summaryCountLabel MEMBER summaryCountLabel)
    Q_PROPERTY(lanmere::TextStyle cardName MEMBER cardName)
    Q_PROPERTY(lanmere::TextStyle cardUsername MEMBER cardUsername)
    Q_PROPERTY(lanmere::TextStyle pill MEMBER pill)
    Q_PROPERTY(lanmere::TextStyle requestEmptyTitle MEMBER requestEmptyTitle)
    Q_PROPERTY(lanmere::TextStyle requestEmptyText MEMBER requestEmptyText)
    Q_PROPERTY(lanmere::TextStyle inlineError MEMBER inlineError)
    Q_PROPERTY(double summaryRadius MEMBER summaryRadius)
    Q_PROPERTY(double summaryBadgeSize MEMBER summaryBadgeSize)
    Q_PROPERTY(double segmentRadius MEMBER segmentRadius)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardAvatarSize MEMBER cardAvatarSize)
    Q_PROPERTY(double pillRadius MEMBER pillRadius)
    Q_PROPERTY(double answerMinWidth MEMBER answerMinWidth)
    Q_PROPERTY(double answerHeight MEMBER answerHeight)
    Q_PROPERTY(double answerRadius MEMBER answerRadius)
    Q_PROPERTY(double answerGap MEMBER answerGap)
    Q_PROPERTY(double loadingHeight MEMBER loadingHeight)
    Q_PROPERTY(double requestEmptyBadgeSize MEMBER requestEmptyBadgeSize)
    Q_PROPERTY(double errorIconSize MEMBER errorIconSize)
    Q_PROPERTY(double inlineErrorRadius MEMBER inlineErrorRadius)
    // The search-result tile.
    Q_PROPERTY(lanmere::TextStyle resultName MEMBER resultName)
    Q_PROPERTY(lanmere::TextStyle resultUsername MEMBER resultUsername)
    Q_PROPERTY(lanmere::TextStyle resultMeta MEMBER resultMeta)
    Q_PROPERTY(QColor addButtonFill MEMBER addButtonFill)
    Q_PROPERTY(double resultAvatarSize MEMBER resultAvatarSize)
    Q_PROPERTY(double resultBadgeIconSize MEMBER resultBadgeIconSize)

public:
    // The same green as statusOnline, held in a separate field so that the dot and the status text
    // can be changed apart.
    QColor onlineDot = QColor::fromRgba(0xFF4FAE4E);
    QColor badgeFill = QColor::fromRgba(0xFFE53935);
    QColor statusOnline = QColor::fromRgba(0xFF4FAE4E);
    // Carries the same colour as indexText in both themes, for places that need a plain QColor and
    // not a text style.
    QColor indexLetter;
    // Solid and equal in both themes, unlike indexLetter, which is translucent black or white.
    QColor indexActiveFill = QColor::fromRgba(0xFF6366F1);
    QColor letterOverlayFill; // the accent at 90 %
    // Each text style includes its colour, which is why the styles have to be built per theme and
    // have no default here.
    TextStyle title;
    TextStyle sectionHeader;
    TextStyle contactName;
    TextStyle status; // grey; online rows take statusOnline
    TextStyle badgeText;
    TextStyle indexText;
    TextStyle overlayLetter;
    TextStyle emptyTitle;
    TextStyle emptyHint;
    // The sizes from here on do not depend on the theme: neither factory assigns them, so an edit
    // here takes effect in both.
    double searchHeight = 36;
    double sectionHeaderHeight = 32;
    double avatarSize = 46;
    double onlineDotSize = 12;
    double onlineDotRing = 2;
    // A fixed number that is not computed from avatarSize; if the 46 avatar changes, the indent
    // has to be adjusted by hand to stay in line.
    double dividerIndent = 74;
    double badgeSize = 24; // a circle of radius 12
    double premiumRadius = 14;
    double emojiStatusSize = 18;
    double officialBadgeSize = 16;
    // The room for one entry of the index bar, so its length grows with the number of entries: 27
    // of them would need 27 * 16 = 432 before any padding.
    double indexCell = 16;
    double indexPadding = 4;
    double indexEdge = 2;
    double overlaySize = 60;
    // Makes the 60 overlay a rounded square; a circle would need a radius of 30.
    double overlayRadius = 12;
    double emptyAnimationSize = 100;

    // The summary's fill runs from a stronger accent at the top to a weaker one at the bottom:
    // 0.10 to 0.03 in the light theme, 0.24 to 0.08 in the dark one.
    QColor summaryFillTop;
    QColor summaryFillBottom;
    QColor summaryBorder;
    // Equal to segmentSelectedFill in the light theme (0.12) but weaker in the dark one (0.24
    // against 0.28), so the two cannot be swapped for each other.
    QColor accentTint;
    QColor segmentSelectedFill;
    QColor segmentText;
    QColor cardBorder;
    // A switch and not a colour: the dark theme sets it to false and relies on cardBorder.
    bool cardShadow = true;
    QColor secondaryButtonText;
    // Has to stay the same red as badgeFill above and as the constant in the .cpp file from which
    // failureTint and inlineError are made.
    QColor failure = QColor::fromRgba(0xFFE53935);
    QColor failureTint; // the red at 8 %
    QColor grey = QColor::fromRgba(0xFF8A8A8A);
    TextStyle summaryTitle;
    TextStyle summaryText;
    TextStyle summaryCount;
    TextStyle summaryCountLabel;
    TextStyle cardName;
    TextStyle cardUsername;
    TextStyle pill;
    TextStyle requestEmptyTitle;
    TextStyle requestEmptyText;
    TextStyle inlineError;
    double summaryRadius = 22;
    double summaryBadgeSize = 48;
    double segmentRadius = 12;
    double cardRadius = 16;
    double cardAvatarSize = 48;
    double pillRadius = 8;
    // A minimum, so a longer label can widen the button. Two buttons side by side with answerGap
    // between them need at least 62 + 6 + 62 = 130.
    double answerMinWidth = 62;
    double answerHeight = 38;
    double answerRadius = 11;
    double answerGap = 6;
    double loadingHeight = 280;
    double requestEmptyBadgeSize = 76;
    double errorIconSize = 44;
    double inlineErrorRadius = 12;

    TextStyle resultName;
    TextStyle resultUsername;
    TextStyle resultMeta;
    QColor addButtonFill;
    // Larger than the 46 of a contact row and the 48 of a request card; the three sizes are
    // independent of one another.
    double resultAvatarSize = 52;
    double resultBadgeIconSize = 14;

    // Returns a fresh value on each call; nothing is cached, so changing the result affects only
    // the caller's copy.
    static ContactsRoles light();
    static ContactsRoles dark();

    // Covers every field, sizes included, so two sets that differ in one colour are already
    // unequal.
    friend bool operator==(const ContactsRoles &, const ContactsRoles &) = default;
};

} // namespace lanmere
