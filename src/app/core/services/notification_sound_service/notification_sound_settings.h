#pragma once

#include "core/services/notification_sound_service/sound_option.h"

namespace lanmere {

class Preferences;

// The user's notification preferences, replaced as a whole. Every field has its own
// preference key; the defaults are what a fresh install uses.
struct NotificationSoundSettings
{
    bool messageNotification = true;
    bool groupNotification = true;
    bool channelNotification = true;
    bool momentNotification = true;
    bool showPreview = true;
    bool soundEnabled = true;   // stored and edited; playback does not read it
    bool vibrateEnabled = true; // stored and edited; playback does not read it
    bool momentSound = true;
    bool inAppSound = true;
    bool inAppVibrate = true;
    SoundOption selectedSound = SoundOption::coin;

    static const char *const kMessageNotificationKey;
    static const char *const kGroupNotificationKey;
    static const char *const kChannelNotificationKey;
    static const char *const kMomentNotificationKey;
    static const char *const kShowPreviewKey;
    static const char *const kSoundEnabledKey;
    static const char *const kVibrateEnabledKey;
    static const char *const kMomentSoundKey;
    static const char *const kInAppSoundKey;
    static const char *const kInAppVibrateKey;
    static const char *const kSelectedSoundKey;

    // Absent or unreadable values keep their defaults.
    static NotificationSoundSettings load(const Preferences &preferences);
    // Writes the ten flags in field order, then the tone's index; false when any write failed
    // (the rest are still written).
    bool save(Preferences &preferences) const;

    friend bool operator==(const NotificationSoundSettings &, const NotificationSoundSettings &) = default;
};

} // namespace lanmere
