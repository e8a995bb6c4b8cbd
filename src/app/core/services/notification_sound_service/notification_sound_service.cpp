/*
 * Turns a notification event into an alert tone and a haptic pulse, each checked separately
 * against the settings held as this notifier's state. The settings come from the preferences at
 * construction; saveSettings replaces and stores them and mirrors a changed preview switch to the
 * server. m_isPlaying links playNotificationSound, which sets it, with the player's toneEnded
 * signal, which clears it. After dispose, the playing and saving methods do nothing.
 */
#include "notification_sound_service.h"

#include <boost/json/object.hpp>

#include "core/platform/haptics.h"
#include "core/platform/multimedia_module.h"
#include "core/platform/platform.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

NotificationSoundService::NotificationSoundService(std::shared_ptr<ApiClient> apiClient,
                                                   std::unique_ptr<AlertTonePlayer> player)
    : m_apiClient(std::move(apiClient)), m_player(std::move(player))
{
    // The flag follows the player, so a tone cut off by a preview never silences later ones.
    connect(m_player.get(), &AlertTonePlayer::toneEnded, this, [this] { m_isPlaying = false; });
    loadSettings();
}

NotificationSoundService::~NotificationSoundService() = default;

void NotificationSoundService::loadSettings()
{
    setState(NotificationSoundSettings::load(Platform::preferences()));
}

namespace {

// Whether notifications of this kind are on at all.
bool kindEnabled(const NotificationSoundSettings &settings, NotificationType type)
{
    switch (type) {
    case NotificationType::privateMessage:
        return settings.messageNotification;
    case NotificationType::groupMessage:
        return settings.groupNotification;
    case NotificationType::channelMessage:
        return settings.channelNotification;
    // The three moment kinds share one switch, returned after the block. With no default label, a
    // compiler can warn when a new kind is not handled.
    case NotificationType::momentLike:
    case NotificationType::momentComment:
    case NotificationType::momentReply:
        break;
    }
    return settings.momentNotification;
}

} // namespace

bool NotificationSoundService::shouldPlaySound(NotificationType type) const
{
    const NotificationSoundSettings &settings = state();
    // A moment event must pass three switches to sound: inAppSound, momentNotification and
    // momentSound. With only momentSound off, a like stays silent but may still vibrate, since
    // shouldVibrate does not look at that switch.
    return settings.inAppSound && kindEnabled(settings, type) && (!isMomentNotification(type) || settings.momentSound);
}

bool NotificationSoundService::shouldVibrate(NotificationType type) const
{
    return state().inAppVibrate && kindEnabled(state(), type);
}

ToneResult NotificationSoundService::playNotification(NotificationType type)
{
    // The pulse does not depend on the tone: it can fire when the tone was dropped, and the result
    // tells of the tone alone.
    const ToneResult tone = playNotificationSound(type);
    playVibration(type);
    return tone;
}

ToneResult NotificationSoundService::playNotificationSound(NotificationType type)
{
    if (isDisposed() || m_isPlaying || !shouldPlaySound(type))
        return ToneResult::notPlayed;
    const std::optional<QString> asset = soundOption::asset(state().selectedSound);
    if (!asset)
        return ToneResult::notPlayed;
    const ToneResult result = toResult(m_player->play(*asset));
    // Set after play() returns, because starting a tone may first end a preview, whose toneEnded
    // would clear the flag again. On noDevice or failed it stays false, so the next event tries
    // anew.
    m_isPlaying = result == ToneResult::played;
    return result;
}

bool NotificationSoundService::playVibration(NotificationType type)
{
    if (isDisposed() || !shouldVibrate(type))
        return false;
    Haptics::system().mediumImpact();
    return true;
}

bool NotificationSoundService::saveSettings(NotificationSoundSettings settings)
{
    if (isDisposed())
        return false;
    // Must be compared before setState, after which both values would be equal and no change would
    // reach the server.
    const bool previewChanged = settings.showPreview != state().showPreview;
    setState(settings);
    const bool written = settings.save(Platform::preferences());
    // The returned task is dropped: a QCoro task starts at once and runs on without being held, so
    // saving does not wait for the reply.
    if (previewChanged)
        syncPushSettingsToServer(m_apiClient, settings.showPreview);
    return written;
}

QCoro::Task<> NotificationSoundService::syncSettingsToServer()
{
    return syncPushSettingsToServer(m_apiClient, state().showPreview);
}

QCoro::Task<> NotificationSoundService::syncPushSettingsToServer(std::shared_ptr<ApiClient> apiClient,
                                                                 bool showPreview)
{
    // The client is held for the request's life; a failed switch is sent again at the next
    // change or sign-in.
    boost::json::object body;
    body["show_preview"] = showPreview;
    const ApiResponse<> reply = co_await apiClient->put(kPushSettingsPath, std::move(body));
    Q_UNUSED(reply);
}

ToneResult NotificationSoundService::previewSound(SoundOption option)
{
    const std::optional<QString> asset = soundOption::asset(option);
    if (isDisposed() || !asset)
        return ToneResult::notPlayed;
    // m_isPlaying is left alone, so a notification that arrives during a preview is not dropped
    // but takes over from it.
    return toResult(m_player->play(*asset));
}

void NotificationSoundService::dispose()
{
    if (isDisposed())
        return;
    // Stopping comes before disconnecting, so the toneEnded it causes still clears m_isPlaying;
    // after that no player signal reaches the disposed service.
    m_player->stop();
    m_player->disconnect(this);
    Notifier::dispose();
}

ToneResult NotificationSoundService::toResult(AlertTonePlayer::Start start)
{
    switch (start) {
    case AlertTonePlayer::Start::started:
        return ToneResult::played;
    case AlertTonePlayer::Start::noDevice:
        return ToneResult::noDevice;
    case AlertTonePlayer::Start::failed:
        break;
    }
    return ToneResult::failed;
}

const Provider<NotificationSoundService> notificationSoundServiceProvider{
    "notificationSoundService", [](ProviderContainer &container) {
        return std::make_shared<NotificationSoundService>(container.read(apiClientProvider),
                                                          multimedia_module::createAlertTonePlayer());
    }};

} // namespace lanmere
