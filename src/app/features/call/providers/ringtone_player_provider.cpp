/*
 * Supplies the incoming-call page with a factory for tone players, so the page itself does not
 * depend on the multimedia module.
 */
#include "features/call/providers/ringtone_player_provider.h"

#include "core/platform/multimedia_module.h"
#include "core/services/notification_sound_service/alert_tone_player.h"

namespace lanmere {

const Provider<RingtonePlayers> ringtonePlayersProvider{"ringtonePlayers", [](ProviderContainer &) {
    return std::make_shared<RingtonePlayers>(RingtonePlayers{&multimedia_module::createAlertTonePlayer});
}};

} // namespace lanmere
