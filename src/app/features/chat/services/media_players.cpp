/*
 * Provides the multimedia module's audio and video player factories as function pointers, so
 * reading the provider creates no player; calling one of the functions does.
 */
#include "features/chat/services/media_players.h"

#include "core/platform/audio_player.h"
#include "core/platform/multimedia_module.h"
#include "core/platform/video_player.h"

namespace lanmere {

const Provider<MediaPlayers> mediaPlayersProvider{"mediaPlayers", [](ProviderContainer &) {
    return std::make_shared<MediaPlayers>(MediaPlayers{&multimedia_module::createAudioPlayer,
                                                       &multimedia_module::createVideoPlayer});
}};

} // namespace lanmere
