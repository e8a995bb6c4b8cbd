/*
 * Builds the light and dark looks of the profile's media pages, search and viewer. The shared
 * function receives the title ink and sets all that does not depend on the theme, and each factory
 * then adds its five surface fills. The viewer colours are set only in the shared part, so the
 * viewer looks the same in both themes.
 */
#include "core/theme/profile_media_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

constexpr quint32 kGrey = 0xFF9E9E9E;
constexpr quint32 kLightGrey = 0xFFBDBDBD;

// fromRgba keeps the alpha byte, which a direct QColor(argb) would drop.
QColor mediaColour(quint32 argb)
{
    return QColor::fromRgba(argb);
}

// What both themes share; each then sets its surfaces and the ink of its titles.
ProfileMediaRoles sharedMediaRoles(quint32 ink)
{
    ProfileMediaRoles r;
    r.accent = mediaColour(AppColors::accent);
    r.accentTint = AppColors::withOpacity(AppColors::accent, 0.10);
    r.onAccent = mediaColour(AppColors::white);
    r.tileIcon = mediaColour(kGrey);
    // Black with white on top, independent of the theme, because badges need contrast over
    // arbitrary pictures.
    r.badgeFill = AppColors::withOpacity(AppColors::black, 0.54);
    r.onBadge = mediaColour(AppColors::white);
    r.emptyIcon = mediaColour(kGrey);
    r.searchHint = mediaColour(kGrey);
    r.searchPromptIcon = mediaColour(kLightGrey);
    r.viewerBackground = mediaColour(AppColors::black);
    r.onViewer = mediaColour(AppColors::white);
    r.viewerButtonFill = AppColors::withOpacity(AppColors::black, 0.54);
    r.viewerFailure = AppColors::withOpacity(AppColors::white, 0.54);
    r.seekTrack = AppColors::withOpacity(AppColors::white, 0.30);

    // Only the styles given `ink` change with the theme: titles, the search field and hit names.
    // The grey, accent and white ones are fixed.
    r.barTitle = TextStyle{17, 600, 0, 1.2, ink};
    r.rowTitle = TextStyle{15, 400, 0, 1.3, ink};
    r.rowSubtitle = TextStyle{12, 400, 0, 1.3, kGrey};
    r.link = TextStyle{14, 400, 0, 1.3, AppColors::accent};
    r.emptyText = TextStyle{17, 400, 0, 1.3, kGrey};
    r.badgeText = TextStyle{10, 400, 0, 1.2, AppColors::white};
    r.searchField = TextStyle{17, 400, 0, 1.2, ink};
    r.hitName = TextStyle{15, 500, 0, 1.3, ink};
    r.hitText = TextStyle{14, 400, 0, 1.3, kGrey};
    r.hitTime = TextStyle{12, 400, 0, 1.3, kGrey};
    r.videoTime = TextStyle{13, 400, 0, 1.2, AppColors::white};
    return r;
}

} // namespace

ProfileMediaRoles ProfileMediaRoles::light()
{
    ProfileMediaRoles r = sharedMediaRoles(AppColors::black);
    r.pageFill = mediaColour(0xFFF2F2F7);
    r.barFill = mediaColour(AppColors::white);
    r.cardFill = mediaColour(AppColors::white);
    r.tileFill = mediaColour(0xFFEEEEEE);
    // The same grey as the page, so the box stands out only on a white surface such as the bar.
    r.searchBoxFill = mediaColour(0xFFF2F2F7);
    return r;
}

ProfileMediaRoles ProfileMediaRoles::dark()
{
    ProfileMediaRoles r = sharedMediaRoles(AppColors::white);
    r.pageFill = mediaColour(0xFF1C1C1E);
    // Equal to the page fill, so in the dark theme the bar merges with the page while cards and
    // tiles are lighter.
    r.barFill = mediaColour(0xFF1C1C1E);
    r.cardFill = mediaColour(0xFF2C2C2E);
    r.tileFill = mediaColour(0xFF424242);
    r.searchBoxFill = mediaColour(0xFF3A3A3C);
    return r;
}

} // namespace lanmere
