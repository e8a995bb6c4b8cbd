/*
 * Builds the colours of the special message bubbles and the picture viewers. The shared builder
 * sets what lies over pictures or on fixed fills, and each factory adds the placeholder and soft
 * fills that must suit the page behind. Text styles are not touched here, so they keep the
 * struct's defaults in both themes.
 */
#include "core/theme/media_bubble_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

// What both themes share: pictures and the viewers are the same over any page.
MediaBubbleRoles sharedMediaRoles()
{
    MediaBubbleRoles r;
    r.locationPin = QColor::fromRgba(0xFFE53935);
    r.mapIcon = QColor::fromRgba(AppColors::accent);
    // Translucent black lets the map show through and still carries the white of onMedia.
    r.mapPill = AppColors::withOpacity(AppColors::black, 0.46);
    r.onMedia = QColor::fromRgba(AppColors::white);
    r.timeShade = AppColors::withOpacity(AppColors::black, 0.5);
    r.walletFill = QColor::fromRgba(0xFFF59A23);
    r.onWallet = QColor::fromRgba(AppColors::white);
    r.viewerBackground = AppColors::withOpacity(AppColors::black, 0.9);
    r.viewerForeground = QColor::fromRgba(AppColors::white);
    r.viewerMuted = AppColors::withOpacity(AppColors::white, 0.54);
    return r;
}

} // namespace

MediaBubbleRoles MediaBubbleRoles::light()
{
    MediaBubbleRoles r = sharedMediaRoles();
    r.placeholderFill = QColor::fromRgba(0xFFEEEEEE);
    r.placeholderIcon = QColor::fromRgba(0xFFBDBDBD);
    r.softFill = AppColors::withOpacity(AppColors::black, 0.05);
    r.stickerIcon = AppColors::withOpacity(AppColors::black, 0.35);
    return r;
}

MediaBubbleRoles MediaBubbleRoles::dark()
{
    MediaBubbleRoles r = sharedMediaRoles();
    r.placeholderFill = QColor::fromRgba(0xFF2C2C2E);
    r.placeholderIcon = QColor::fromRgba(0xFF636366);
    r.softFill = AppColors::withOpacity(AppColors::white, 0.08);
    r.stickerIcon = AppColors::withOpacity(AppColors::white, 0.35);
    // Replaces the shared orange with a darker one, so this line must stay after the call to
    // sharedMediaRoles().
    r.walletFill = QColor::fromRgba(0xFFD9822B);
    return r;
}

} // namespace lanmere
