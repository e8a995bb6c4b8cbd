/*
 * Derives the meeting screens' colours from the app's general colour roles. Both factories run the
 * same mapping on a different ColorRoles, so a change to those roles carries over here, and a new
 * role needs only one line in the mapping.
 */
#include "core/theme/meeting_roles.h"

#include "core/theme/color_roles.h"

namespace lanmere {

namespace {

// The cards, pills and buttons take the theme's roles; only the video tiles stay dark in both
// themes, as a camera's picture does.
MeetingRoles fromColors(const ColorRoles &c)
{
    MeetingRoles r;
    r.statusPill = c.accentSoft;
    r.statusPillText = c.accent;
    r.card = c.surfaceRaised;
    r.cardBorder = c.outline;
    r.cardText = c.textPrimary;
    r.cardSecondaryText = c.textSecondary;
    r.chip = c.control;
    r.accent = c.accent;
    r.onPill = c.onAccent;
    // The idle and member pills share one colour, so only their text tells them apart.
    r.idlePill = c.textSecondary;
    r.connectedPill = c.success;
    r.hostPill = c.warning;
    r.memberPill = c.textSecondary;
    r.danger = c.destructive;
    r.noticeFill = c.warningSoft;
    r.noticeText = c.textPrimary;
    r.bannerFill = c.destructiveSoft;
    r.bannerText = c.destructive;
    r.button = c.accent;
    r.buttonText = c.onAccent;
    r.buttonDisabled = c.outlineStrong;
    r.gridBox = c.surfaceVariant;
    // Three arguments give an opaque colour, so the tile's gradient hides what is behind it.
    r.tileTop = QColor(0x33, 0x41, 0x55);
    r.tileBottom = QColor(0x0f, 0x17, 0x2a);
    // The fourth argument is alpha: 0x8c is 140, and 140 / 255 is about 0.55.
    r.tileIcon = QColor(0xff, 0xff, 0xff, 0x8c);
    r.nameTag = QColor(0, 0, 0, 0x8c);
    r.nameTagText = QColor(0xff, 0xff, 0xff);
    r.emptyTile = c.control;
    r.emptyTileIcon = c.textMuted;
    r.dot = c.outlineStrong;
    r.currentDot = c.accent;
    return r;
}

} // namespace

MeetingRoles MeetingRoles::light()
{
    return fromColors(ColorRoles::light());
}

MeetingRoles MeetingRoles::dark()
{
    return fromColors(ColorRoles::dark());
}

} // namespace lanmere
