/*
 * Maps the notification settings to preference keys and back. The ten booleans go through kFlags,
 * which pairs each key with a pointer to its member, so load and save walk the same list and
 * cannot disagree about a key. A new flag needs a row there, or it is neither read nor written.
 * The selected tone is handled apart because it is stored as an integer.
 */
#include "notification_sound_settings.h"

#include <array>
#include <utility>

#include "core/platform/preferences.h"

namespace lanmere {

// These strings name the stored values: after a rename, load would miss what was saved under the
// old key and use the default.
const char *const NotificationSoundSettings::kMessageNotificationKey = "notification_message";
const char *const NotificationSoundSettings::kGroupNotificationKey = "notification_group";
const char *const NotificationSoundSettings::kChannelNotificationKey = "notification_channel";
const char *const NotificationSoundSettings::kMomentNotificationKey = "notification_moment";
const char *const NotificationSoundSettings::kShowPreviewKey = "notification_preview";
const char *const NotificationSoundSettings::kSoundEnabledKey = "notification_sound";
const char *const NotificationSoundSettings::kVibrateEnabledKey = "notification_vibrate";
const char *const NotificationSoundSettings::kMomentSoundKey = "notification_moment_sound";
const char *const NotificationSoundSettings::kInAppSoundKey = "notification_inapp_sound";
const char *const NotificationSoundSettings::kInAppVibrateKey = "notification_inapp_vibrate";
const char *const NotificationSoundSettings::kSelectedSoundKey = "notification_sound_type";

namespace {

using Flag = bool NotificationSoundSettings::*;
using S = NotificationSoundSettings;

// The flags with their keys, in the order they are written.
const std::array<std::pair<const char *const *, Flag>, 10> kFlags{{
    {&S::kMessageNotificationKey, &S::messageNotification},
    {&S::kGroupNotificationKey, &S::groupNotification},
    {&S::kChannelNotificationKey, &S::channelNotification},
    {&S::kMomentNotificationKey, &S::momentNotification},
    {&S::kShowPreviewKey, &S::showPreview},
    {&S::kSoundEnabledKey, &S::soundEnabled},
    {&S::kVibrateEnabledKey, &S::vibrateEnabled},
    {&S::kMomentSoundKey, &S::momentSound},
    {&S::kInAppSoundKey, &S::inAppSound},
    {&S::kInAppVibrateKey, &S::inAppVibrate},
}};

} // namespace

NotificationSoundSettings NotificationSoundSettings::load(const Preferences &preferences)
{
    NotificationSoundSettings settings;
    // An absent index reads as 0, which is coin, the same as the member's default; a stored 7 is
    // clamped to 2, none.
    settings.selectedSound = soundOption::fromIndex(
        preferences.getInt(QString::fromLatin1(kSelectedSoundKey)).value_or(0));
    // The fallback of true has to agree with the members' initialisers, which are all true.
    for (const auto &[key, flag] : kFlags)
        settings.*flag = preferences.getBool(QString::fromLatin1(*key)).value_or(true);
    return settings;
}

bool NotificationSoundSettings::save(Preferences &preferences) const
{
    bool allWritten = true;
    // setBool stands left of && so that it runs even after a failure; the other way round, one
    // failed write would skip all later flags. The setInt below is placed first for the same
    // reason.
    for (const auto &[key, flag] : kFlags)
        allWritten = preferences.setBool(QString::fromLatin1(*key), this->*flag) && allWritten;
    return preferences.setInt(QString::fromLatin1(kSelectedSoundKey), soundOption::index(selectedSound)) && allWritten;
}

} // namespace lanmere
