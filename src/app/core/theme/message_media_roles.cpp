/*
 * Sets the colours of the media bubbles and the video player once and returns the same set for
 * both themes. Sizes and text styles come from the header's initialisers, so light() and dark()
 * compare equal.
 */
#include "core/theme/message_media_roles.h"

#include "core/theme/app_colors.h"

namespace lanmere {

namespace {

MessageMediaRoles sharedRoles()
{
    MessageMediaRoles r;
    r.doneFill = QColor::fromRgba(0xFF4CAF50);
    r.voiceIdle = QColor::fromRgba(AppColors::accent);
    r.videoPlaceholder = QColor::fromRgba(0xFF2C2C2E);
    r.videoPlaceholderContent = AppColors::withOpacity(AppColors::white, 0.3);
    r.videoTopShade = AppColors::withOpacity(AppColors::black, 0.3);
    r.videoBottomShade = AppColors::withOpacity(AppColors::black, 0.4);
    r.playDisc = AppColors::withOpacity(AppColors::white, 0.85);
    // Slightly more opaque while pressed, 0.9 against 0.85, as the disc itself shrinks from 60 to
    // 54.
    r.playDiscPressed = AppColors::withOpacity(AppColors::white, 0.9);
    r.playGlyph = AppColors::withOpacity(AppColors::black, 0.8);
    r.mediaScrim = AppColors::withOpacity(AppColors::black, 0.5);
    r.onVideo = QColor::fromRgba(AppColors::white);
    r.onVideoTrack = AppColors::withOpacity(AppColors::white, 0.3);
    r.playerBackground = QColor::fromRgba(AppColors::black);
    r.playerTopShade = AppColors::withOpacity(AppColors::black, 0.5);
    r.playerBottomShade = AppColors::withOpacity(AppColors::black, 0.7);
    r.playerLoadingDisc = AppColors::withOpacity(AppColors::white, 0.1);
    r.playerMuted = AppColors::withOpacity(AppColors::white, 0.6);
    // The same green as doneFill but written out again; change both to keep the two marks alike.
    r.savedCheck = QColor::fromRgba(0xFF4CAF50);
    return r;
}

} // namespace

MessageMediaRoles MessageMediaRoles::light()
{
    // A colour that should differ by theme has to be set on this result and on the one in dark().
    return sharedRoles();
}

MessageMediaRoles MessageMediaRoles::dark()
{
    return sharedRoles();
}

} // namespace lanmere
