#pragma once

#include <functional>
#include <memory>

#include "core/state/provider.h"

namespace lanmere {

class AudioPlayer;
class VideoPlayer;

// Where the conversation's voice bubbles and video player get their players: the multimedia
// library's, or a test's fakes.
struct MediaPlayers
{
    std::function<std::unique_ptr<AudioPlayer>()> audio;
    std::function<std::unique_ptr<VideoPlayer>()> video;
};

extern const Provider<MediaPlayers> mediaPlayersProvider;

} // namespace lanmere
