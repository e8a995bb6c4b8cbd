/*
 * Builds the colours and text styles of the moment pages for the light and the dark theme. light()
 * and dark() both start from pagesRoles(), which fills what the themes have in common and tints
 * text and lines with one ink, black for light and white for dark. Each then adds its own fills,
 * which differ by more than the ink. Colours travel as 32-bit ARGB numbers and become QColor when
 * assigned, while text styles take the number as it is. The sizes are not touched here and keep
 * the defaults of the struct.
 */
#include "core/theme/moment_pages_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// The top byte is the alpha and has to be FF for an opaque colour: 0xFFE53935 splits into alpha
// 255, red 229, green 57, blue 53.
constexpr quint32 kRed = 0xFFE53935;
constexpr quint32 kOrange = 0xFFFF9500;
constexpr quint32 kIndigo = 0xFF5856D6;
constexpr quint32 kAccentEnd = 0xFF8B5CF6;

// fromRgba() keeps the alpha byte. The QColor constructor that takes a QRgb ignores it and would
// turn the translucent roles opaque.
QColor colour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// What both themes share but for their ink.
MomentPagesRoles pagesRoles(quint32 ink)
{
    MomentPagesRoles r;
    r.accent = colour(AppColors::accent);
    r.accentEnd = colour(kAccentEnd);
    r.accentGlow = colour(AppColors::argbWithOpacity(AppColors::accent, 0.35));
    r.onAccent = colour(AppColors::white);
    r.muted = colour(AppColors::argbWithOpacity(ink, 0.45));
    r.faint = colour(AppColors::argbWithOpacity(ink, 0.26));
    r.secondary = colour(AppColors::argbWithOpacity(ink, 0.60));
    r.hairline = colour(AppColors::argbWithOpacity(ink, 0.10));
    r.cardBorder = colour(AppColors::argbWithOpacity(ink, 0.08));
    r.liked = colour(kRed);
    r.destructive = colour(kRed);
    // Fixed black instead of ink: with ink, the dark theme would lay a white veil under the white
    // veilCount text.
    r.veil = colour(AppColors::argbWithOpacity(AppColors::black, 0.45));
    r.videoFill = colour(0xFF2A2D34);
    r.playMark = colour(AppColors::argbWithOpacity(AppColors::white, 0.90));
    r.privateTag = colour(kOrange);
    r.videoTag = colour(kIndigo);
    r.scrim = colour(AppColors::argbWithOpacity(AppColors::black, 0.30));

    // The braced values are matched by position, and the last one is a raw ARGB number rather than
    // a QColor, so the styles skip colour().
    r.barTitle = TextStyle{17, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.name = TextStyle{14, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.meta = TextStyle{12, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    r.body = TextStyle{15, 400, 0, 1.4, AppColors::argbWithOpacity(ink, 0.87)};
    r.field = TextStyle{15, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.action = TextStyle{13, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.45)};
    r.chip = TextStyle{12, 500, 0, 1.2, AppColors::accent};
    r.veilCount = TextStyle{24, 700, 0, 1.1, AppColors::white};
    r.tag = TextStyle{10, 500, 0, 1.2, AppColors::white};
    r.tab = TextStyle{14, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.60)};
    r.toolLabel = TextStyle{10, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.60)};
    r.optionTitle = TextStyle{16, 600, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.optionDescription = TextStyle{13, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.54)};
    r.sheetEntry = TextStyle{16, 400, 0, 1.2, AppColors::argbWithOpacity(ink, 0.87)};
    r.dialogTitle = TextStyle{18, 700, 0, 1.2, AppColors::argbWithOpacity(ink, 0.90)};
    r.dialogText = TextStyle{14, 400, 0, 1.4, AppColors::argbWithOpacity(ink, 0.60)};
    r.empty = TextStyle{15, 400, 0, 1.3, AppColors::argbWithOpacity(ink, 0.54)};
    return r;
}

} // namespace

MomentPagesRoles MomentPagesRoles::light()
{
    MomentPagesRoles r = pagesRoles(AppColors::black);
    r.accentSoft = colour(AppColors::argbWithOpacity(AppColors::accent, 0.12));
    r.pageFill = colour(0xFFF5F6FA);
    r.cardFill = colour(AppColors::white);
    r.barFill = colour(AppColors::white);
    r.fieldFill = colour(0xFFF2F3F7);
    r.faintFill = colour(0xFFE9EBF0);
    r.chipFill = colour(AppColors::argbWithOpacity(AppColors::accent, 0.10));
    r.quoteFill = colour(0xFFF2F3F7);
    r.tabStripFill = colour(AppColors::argbWithOpacity(AppColors::black, 0.05));
    r.tabPill = colour(AppColors::white);
    r.dialogFill = colour(AppColors::argbWithOpacity(AppColors::white, 0.95));
    return r;
}

MomentPagesRoles MomentPagesRoles::dark()
{
    MomentPagesRoles r = pagesRoles(AppColors::white);
    r.accentSoft = colour(AppColors::argbWithOpacity(AppColors::accent, 0.24));
    r.pageFill = colour(0xFF0F1115);
    r.cardFill = colour(0xFF1A1D23);
    r.barFill = colour(0xFF15171C);
    r.fieldFill = colour(0xFF23262D);
    r.faintFill = colour(0xFF262A32);
    r.chipFill = colour(AppColors::argbWithOpacity(AppColors::accent, 0.22));
    r.quoteFill = colour(0xFF23262D);
    r.tabStripFill = colour(AppColors::argbWithOpacity(AppColors::white, 0.08));
    r.tabPill = colour(0xFF2E323B);
    // Repeats the number of cardFill, at 0.95 opacity. It is a literal of its own, so a change to
    // cardFill does not reach it.
    r.dialogFill = colour(AppColors::argbWithOpacity(0xFF1A1D23, 0.95));
    return r;
}

} // namespace lanmere
