/*
 * Builds the two app-wide palettes. Each factory starts from shared(), which sets the colours
 * common to both themes, and then fills in those that differ. The helpers turn packed ARGB
 * constants into QColor values, either as they are, with a new alpha, or mixed into an opaque
 * tint. The tints are computed from the theme's own surface colour, so that one has to be assigned
 * before them.
 */
#include "core/theme/color_roles.h"

#include <cmath>

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// These four are packed as 0xAARRGGBB and include the FF alpha, because argb() reads the top byte;
// without it the colour would be fully transparent.
constexpr quint32 kSuccess = 0xFF4FAE4E;
constexpr quint32 kDestructive = 0xFFE53935;
constexpr quint32 kWarning = 0xFFFF9800;
constexpr quint32 kInfo = 0xFF2196F3;

// Uses fromRgba because the QColor constructor that takes a packed value ignores its alpha and
// makes the colour opaque.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// Replaces the alpha in `rgb` instead of scaling it. `alpha` has to lie between 0 and 1, and it is
// rounded rather than cut: 0.54 * 255 = 137.7 becomes 138.
QColor withAlpha(quint32 rgb, double alpha)
{
    QColor color = argb(rgb);
    color.setAlpha(int(std::lround(alpha * 255)));
    return color;
}

// `hue` laid over `base` at `amount`, as one opaque colour.
QColor tint(const QColor &base, quint32 hue, double amount)
{
    // Each channel moves from base towards hue by `amount`, up or down. For the light
    // destructiveSoft, base 247, 247, 247 and hue 229, 57, 53 at 0.10 give 245, 228, 228. The
    // alpha of base is not used.
    const QColor over = argb(hue);
    const auto mix = [amount](int below, int above) { return int(std::lround(below + (above - below) * amount)); };
    return QColor(mix(base.red(), over.red()), mix(base.green(), over.green()), mix(base.blue(), over.blue()));
}

// What both themes share; each theme then sets what tells it apart.
ColorRoles shared()
{
    ColorRoles c;
    c.paper = argb(AppColors::white);
    c.onAccent = argb(AppColors::white);
    c.accent = argb(AppColors::accent);
    c.accentBright = argb(0xFF818CF8);
    // Stronger than either theme's selection (0.10 and 0.15), so the item a jump landed on stands
    // out from a selected row.
    c.highlight = withAlpha(AppColors::accent, 0.20);
    c.destructive = argb(kDestructive);
    c.success = argb(kSuccess);
    c.warning = argb(kWarning);
    c.info = argb(kInfo);
    c.scrim = withAlpha(AppColors::black, 0.54);
    c.onScrim = argb(AppColors::white);
    c.onWallpaper = argb(AppColors::grey);
    c.onWallpaperMuted = argb(0xFFAAAAAA);
    c.shadow = argb(AppColors::black);
    return c;
}

} // namespace

// Raised and floating surfaces are both white here, so their fill alone does not tell them apart.
ColorRoles ColorRoles::light()
{
    ColorRoles c = shared();
    c.background = argb(0xFFF7F7F7);
    c.canvas = argb(AppColors::white);
    c.surface = argb(0xFFF7F7F7);
    c.surfaceVariant = argb(0xFFF0F0F0);
    c.surfaceGrouped = argb(0xFFF2F2F7);
    c.surfaceRaised = argb(AppColors::white);
    c.surfaceFloating = argb(AppColors::white);

    c.textPrimary = argb(AppColors::black);
    c.textSecondary = argb(AppColors::grey);
    c.textMuted = argb(0xFFAAAAAA);

    c.separator = argb(0xFFE5E5E5);
    c.outline = withAlpha(AppColors::black, 0.08);
    c.outlineStrong = withAlpha(AppColors::black, 0.16);
    c.track = withAlpha(AppColors::black, 0.06);

    c.hover = withAlpha(AppColors::black, 0.04);
    c.pressed = withAlpha(AppColors::black, 0.06);
    c.control = withAlpha(AppColors::black, 0.05);
    c.selection = withAlpha(AppColors::accent, 0.10);

    c.accentSoft = withAlpha(AppColors::accent, 0.12);
    c.accentSoftHover = withAlpha(AppColors::accent, 0.18);

    // Needs c.surface to be set already: an invalid QColor reads as black and would give a dark
    // tint. A new surface colour changes this tint and warningSoft, but not the fixed successSoft
    // and infoSoft.
    c.destructiveSoft = tint(c.surface, kDestructive, 0.10);
    c.successSoft = argb(0xFFE3F2E8);
    c.onSuccessSoft = argb(kSuccess);
    c.warningSoft = tint(c.surface, kWarning, 0.10);
    c.infoSoft = argb(0xFFE3EFFB);
    c.onInfoSoft = argb(0xFF0088CC);
    c.badgeMuted = withAlpha(AppColors::black, 0.26);
    return c;
}

// Tints and overlays are stronger than in the light theme: the same strength on black barely
// shows.
ColorRoles ColorRoles::dark()
{
    ColorRoles c = shared();
    c.background = argb(AppColors::black);
    c.canvas = argb(AppColors::black);
    // The surfaces get lighter the higher they lie: 0D for lists, 1C for raised bars, 2C for
    // menus.
    c.surface = argb(0xFF0D0D0D);
    c.surfaceVariant = argb(0xFF1E1E1E);
    c.surfaceGrouped = argb(AppColors::black);
    c.surfaceRaised = argb(0xFF1C1C1E);
    c.surfaceFloating = argb(0xFF2C2C2E);

    c.textPrimary = argb(AppColors::white);
    c.textSecondary = argb(0xFF8E8E93);
    c.textMuted = argb(0xFF555555);

    c.separator = argb(0xFF2A2A2A);
    c.outline = withAlpha(AppColors::white, 0.08);
    c.outlineStrong = withAlpha(AppColors::white, 0.24);
    c.track = withAlpha(AppColors::white, 0.10);

    c.hover = withAlpha(AppColors::white, 0.06);
    c.pressed = withAlpha(AppColors::white, 0.08);
    c.control = withAlpha(AppColors::white, 0.08);
    c.selection = withAlpha(AppColors::accent, 0.15);

    c.accentSoft = withAlpha(AppColors::accent, 0.24);
    c.accentSoftHover = withAlpha(AppColors::accent, 0.30);

    c.destructiveSoft = tint(c.surface, kDestructive, 0.18);
    c.successSoft = argb(0xFF1E3C2E);
    // Lighter than kSuccess, which the light theme uses here, because the tint beneath it is dark.
    c.onSuccessSoft = argb(0xFF7BC862);
    c.warningSoft = tint(c.surface, kWarning, 0.18);
    c.infoSoft = argb(0xFF1E3A4C);
    c.onInfoSoft = argb(0xFF65AADD);
    c.badgeMuted = withAlpha(AppColors::white, 0.24);
    return c;
}

} // namespace lanmere
