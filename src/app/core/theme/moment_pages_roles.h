/*
 * Holds the look of the moment pages as one plain value that QML can read: colours, text styles
 * and sizes in a single struct. The colours and text styles are given no values here and get them
 * from light() or dark(), while the sizes are default member values and so the same in both
 * themes. Q_PROPERTY with MEMBER ties a QML name straight to a field, without getters. A gadget
 * has no signals, so a single role cannot announce a change; a switch of theme has to bring in a
 * whole new value.
 */
#pragma once

#include <QColor>
#include <QtQmlIntegration>

#include "core/theme/text_style.h"

namespace lanmere {

// The moment pages: the detail frame with its comment bar, the full moment card, the
// notifications page with its tiles and the publish controls (`Theme.momentPages.cardRadius`).
struct MomentPagesRoles
{
    // Q_GADGET gives the struct a meta-object without making it a QObject, so it can still be
    // copied and compared. The macro leaves the access private, which is why the fields need the
    // public: further down. TextStyle carries its namespace in the properties because moc records
    // type names as they are spelled.
    Q_GADGET
    QML_VALUE_TYPE(momentPagesRoles)
    // Colours.
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft)
    Q_PROPERTY(QColor accentEnd MEMBER accentEnd)
    Q_PROPERTY(QColor accentGlow MEMBER accentGlow)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor pageFill MEMBER pageFill)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder)
    Q_PROPERTY(QColor hairline MEMBER hairline)
    Q_PROPERTY(QColor barFill MEMBER barFill)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor faint MEMBER faint)
    Q_PROPERTY(QColor faintFill MEMBER faintFill)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor liked MEMBER liked)
    Q_PROPERTY(QColor destructive MEMBER destructive)
    Q_PROPERTY(QColor veil MEMBER veil)
    Q_PROPERTY(QColor videoFill MEMBER videoFill)
    Q_PROPERTY(QColor playMark MEMBER playMark)
    Q_PROPERTY(QColor chipFill MEMBER chipFill)
    Q_PROPERTY(QColor privateTag MEMBER privateTag)
    Q_PROPERTY(QColor videoTag MEMBER videoTag)
    Q_PROPERTY(QColor quoteFill MEMBER quoteFill)
    Q_PROPERTY(QColor tabStripFill MEMBER tabStripFill)
    Q_PROPERTY(QColor tabPill MEMBER tabPill)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor dialogFill MEMBER dialogFill)
    // Text.
    Q_PROPERTY(lanmere::TextStyle barTitle MEMBER barTitle)
    Q_PROPERTY(lanmere::TextStyle name MEMBER name)
    Q_PROPERTY(lanmere::TextStyle meta MEMBER meta)
    Q_PROPERTY(lanmere::TextStyle body MEMBER body)
    Q_PROPERTY(lanmere::TextStyle field MEMBER field)
    Q_PROPERTY(lanmere::TextStyle action MEMBER action)
    Q_PROPERTY(lanmere::TextStyle chip MEMBER chip)
    Q_PROPERTY(lanmere::TextStyle veilCount MEMBER veilCount)
    Q_PROPERTY(lanmere::TextStyle tag MEMBER tag)
    Q_PROPERTY(lanmere::TextStyle tab MEMBER tab)
    Q_PROPERTY(lanmere::TextStyle toolLabel MEMBER toolLabel)
    Q_PROPERTY(lanmere::TextStyle optionTitle MEMBER optionTitle)
    Q_PROPERTY(lanmere::TextStyle optionDescription MEMBER optionDescription)
    Q_PROPERTY(lanmere::TextStyle sheetEntry MEMBER sheetEntry)
    Q_PROPERTY(lanmere::TextStyle dialogTitle MEMBER dialogTitle)
    Q_PROPERTY(lanmere::TextStyle dialogText MEMBER dialogText)
    Q_PROPERTY(lanmere::TextStyle empty MEMBER empty)
    // Sizes.
    Q_PROPERTY(double barHeight MEMBER barHeight)
    Q_PROPERTY(double emojiToggle MEMBER emojiToggle)
    Q_PROPERTY(double sendButton MEMBER sendButton)
    Q_PROPERTY(double sendSpinner MEMBER sendSpinner)
    Q_PROPERTY(double pillRadius MEMBER pillRadius)
    Q_PROPERTY(double pillHeight MEMBER pillHeight)
    Q_PROPERTY(double inputPadding MEMBER inputPadding)
    Q_PROPERTY(double emojiPanelHeight MEMBER emojiPanelHeight)
    Q_PROPERTY(double heartSize MEMBER heartSize)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double cardPadding MEMBER cardPadding)
    Q_PROPERTY(double cardAvatar MEMBER cardAvatar)
    Q_PROPERTY(double visibilityIcon MEMBER visibilityIcon)
    Q_PROPERTY(double singleImageHeight MEMBER singleImageHeight)
    Q_PROPERTY(double singleImageDecode MEMBER singleImageDecode)
    Q_PROPERTY(double cellDecode MEMBER cellDecode)
    Q_PROPERTY(double cellGap MEMBER cellGap)
    Q_PROPERTY(double cellRadius MEMBER cellRadius)
    Q_PROPERTY(double actionIcon MEMBER actionIcon)
    Q_PROPERTY(double chipRadius MEMBER chipRadius)
    Q_PROPERTY(double commentAvatar MEMBER commentAvatar)
    Q_PROPERTY(double smallIcon MEMBER smallIcon)
    Q_PROPERTY(double tileRadius MEMBER tileRadius)
    Q_PROPERTY(double tileAvatar MEMBER tileAvatar)
    Q_PROPERTY(double likeTileAvatar MEMBER likeTileAvatar)
    Q_PROPERTY(double likeBadge MEMBER likeBadge)
    Q_PROPERTY(double thumbSize MEMBER thumbSize)
    Q_PROPERTY(double thumbGap MEMBER thumbGap)
    Q_PROPERTY(double videoBoxWidth MEMBER videoBoxWidth)
    Q_PROPERTY(double videoBoxHeight MEMBER videoBoxHeight)
    Q_PROPERTY(double playMarkSize MEMBER playMarkSize)
    Q_PROPERTY(double tagRadius MEMBER tagRadius)
    Q_PROPERTY(double quoteBar MEMBER quoteBar)
    Q_PROPERTY(double tabStripHeight MEMBER tabStripHeight)
    Q_PROPERTY(double tabStripRadius MEMBER tabStripRadius)
    Q_PROPERTY(double toolIcon MEMBER toolIcon)
    Q_PROPERTY(double optionBadge MEMBER optionBadge)
    Q_PROPERTY(double optionCheck MEMBER optionCheck)
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double dialogWidthFraction MEMBER dialogWidthFraction)
    Q_PROPERTY(double dialogIcon MEMBER dialogIcon)
    Q_PROPERTY(double emptyIcon MEMBER emptyIcon)

public:
    // A default QColor is invalid, so a new colour needs the field, its Q_PROPERTY and a value,
    // either in pagesRoles() or in both light() and dark(). Set in one theme alone, it stays
    // invalid in the other.
    QColor accent;
    QColor accentSoft; // the disc behind the keyboard icon, a selected row
    QColor accentEnd;  // the send button's gradient runs from accent to this
    // The accent at 0.35 opacity, the same in both themes.
    QColor accentGlow;
    QColor onAccent;
    QColor pageFill;
    QColor cardFill;
    // Ink at low opacity, as is hairline, so the line takes on some of the fill it is drawn over.
    QColor cardBorder;
    QColor hairline;
    QColor barFill;
    QColor fieldFill;
    QColor muted;     // inactive action icons, the grey emoji icon
    QColor faint;     // disabled tool buttons
    QColor faintFill; // thumbnails loading or failed
    QColor secondary; // tool buttons at rest, descriptions
    // Gets the same red as destructive, but under a name of its own, so either can change without
    // the other.
    QColor liked;
    QColor destructive;
    QColor veil;      // over the ninth cell when more pictures follow
    QColor videoFill; // a video without its thumbnail
    QColor playMark;
    QColor chipFill;
    QColor privateTag;
    QColor videoTag;
    // Same value as fieldFill in both themes, though set separately.
    QColor quoteFill;
    QColor tabStripFill; // the frosted strip's translucent fill
    // Opaque in both themes, so the translucent strip does not show through it.
    QColor tabPill;
    QColor scrim;
    // At 0.95 opacity a trace of what lies behind the dialog still comes through.
    QColor dialogFill;

    // A style brings its colour along with its font values. Most are tinted with the ink; chip
    // uses the accent, and veilCount and tag are white in either theme.
    TextStyle barTitle;
    TextStyle name;
    TextStyle meta;
    TextStyle body;
    TextStyle field;
    TextStyle action;
    TextStyle chip;
    TextStyle veilCount;
    TextStyle tag;
    TextStyle tab;
    TextStyle toolLabel;
    TextStyle optionTitle;
    TextStyle optionDescription;
    TextStyle sheetEntry;
    TextStyle dialogTitle;
    TextStyle dialogText;
    TextStyle empty;

    // From here on the values are set in place and neither light() nor dark() overrides them, so
    // one edit changes both themes.
    double barHeight = 56;
    double emojiToggle = 38;
    // As tall as pillHeight. Centred in a bar of 56, either one leaves (56 - 44) / 2 = 6 above and
    // below.
    double sendButton = 44;
    double sendSpinner = 20;
    // Half of pillHeight, 44 / 2 = 22, which makes the ends full half circles. Nothing computes
    // it, so a new height needs a new radius.
    double pillRadius = 22;
    double pillHeight = 44;
    double inputPadding = 12;
    double emojiPanelHeight = 260;
    double heartSize = 120;
    double cardRadius = 16;
    double cardPadding = 16;
    double cardAvatar = 42;
    double visibilityIcon = 14;
    double singleImageHeight = 220;
    // Twice singleImageHeight, 2 * 220 = 440. The two are separate numbers, so changing the height
    // leaves this one where it is.
    double singleImageDecode = 440;
    double cellDecode = 300;
    double cellGap = 4;
    double cellRadius = 8;
    double actionIcon = 20;
    double chipRadius = 12;
    double commentAvatar = 36;
    double smallIcon = 12;
    double tileRadius = 14;
    double tileAvatar = 38;
    double likeTileAvatar = 44;
    double likeBadge = 18;
    double thumbSize = 60;
    double thumbGap = 6;
    double videoBoxWidth = 120;
    double videoBoxHeight = 80;
    double playMarkSize = 32;
    double tagRadius = 4;
    double quoteBar = 3;
    double tabStripHeight = 40;
    // Less than half of tabStripHeight (20), so the strip has rounded corners rather than round
    // ends.
    double tabStripRadius = 12;
    double toolIcon = 24;
    double optionBadge = 44;
    double optionCheck = 24;
    double dialogRadius = 20;
    // A share, not a length like its neighbours: applied to a width of 400 it gives 320.
    double dialogWidthFraction = 0.8;
    double dialogIcon = 56;
    double emptyIcon = 64;

    // Returns a complete set by value, with nothing cached between calls, so a caller can keep or
    // alter its copy without affecting others.
    static MomentPagesRoles light();
    static MomentPagesRoles dark();

    // The defaulted comparison goes through every field, so a new one is included without further
    // work. It needs TextStyle to be comparable too, and the sizes are compared exactly, which
    // holds as they come from the same literals.
    friend bool operator==(const MomentPagesRoles &, const MomentPagesRoles &) = default;
};

} // namespace lanmere
