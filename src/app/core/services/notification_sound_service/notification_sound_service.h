#pragma once

#include <QCoroTask>

#include <memory>

#include "core/services/notification_sound_service/alert_tone_player.h"
#include "core/services/notification_sound_service/notification_sound_settings.h"
#include "core/services/notification_sound_service/notification_type.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"

namespace lanmere {

class ApiClient;

// What became of a request for a tone.
enum class ToneResult {
    played,
    notPlayed, // the settings, the `none` option or a tone already playing held it back
    noDevice,  // there is no audio output
    failed,
};

// The notification preferences and the in-app feedback that follows them: an alert tone and
// a haptic pulse for each kind of event. The preview switch is mirrored to the server.
class NotificationSoundService : public Notifier<NotificationSoundSettings>
{
public:
    static constexpr char kPushSettingsPath[] = "/user/push-settings";

    // Loads the stored settings at once (defaults until then, and on failure).
    NotificationSoundService(std::shared_ptr<ApiClient> apiClient, std::unique_ptr<AlertTonePlayer> player);
    ~NotificationSoundService() override;

    bool shouldShowPreview() const { return state().showPreview; }

    // The tone, then the haptic; either may be held back by the settings.
    ToneResult playNotification(NotificationType type);
    // A tone that comes while another plays is dropped, not queued.
    ToneResult playNotificationSound(NotificationType type);
    // One medium impact when the settings allow it; whether it fired.
    bool playVibration(NotificationType type);

    // Replaces the settings at once and writes them; a changed preview switch goes to the
    // server in the background. False when a key could not be written.
    bool saveSettings(NotificationSoundSettings settings);
    // Sends the current preview switch; the reply is not examined and failures are swallowed.
    QCoro::Task<> syncSettingsToServer();
    // Plays `option` whatever the settings say, cutting off any tone that plays.
    ToneResult previewSound(SoundOption option);

    void dispose() override;

private:
    void loadSettings();
    bool shouldPlaySound(NotificationType type) const;
    bool shouldVibrate(NotificationType type) const;
    static QCoro::Task<> syncPushSettingsToServer(std::shared_ptr<ApiClient> apiClient, bool showPreview);
    static ToneResult toResult(AlertTonePlayer::Start start);

    std::shared_ptr<ApiClient> m_apiClient;
    std::unique_ptr<AlertTonePlayer> m_player;
    bool m_isPlaying = false;
};

extern const Provider<NotificationSoundService> notificationSoundServiceProvider;

} // namespace lanmere
