/*
 * Keeps the one player and message id that count as current for the whole client. A bubble calls
 * stopOtherThan before it starts and then registers its player with setCurrent, which itself stops
 * nothing; releaseFor undoes this when the bubble goes.
 */
#include "features/chat/services/voice_playback.h"

#include "core/platform/audio_player.h"

namespace lanmere {

void VoicePlayback::stopOtherThan(const QString &messageId)
{
    if (m_messageId.isEmpty() || m_messageId == messageId)
        return;
    // The state is cleared before stop(), so anything that runs during the stop already finds no
    // current message.
    const std::shared_ptr<AudioPlayer> player = std::move(m_player);
    m_player.reset();
    m_messageId.clear();
    if (player) {
        player->stop();
        player->release();
    }
}

void VoicePlayback::setCurrent(std::shared_ptr<AudioPlayer> player, QString messageId)
{
    m_player = std::move(player);
    m_messageId = std::move(messageId);
}

void VoicePlayback::releaseFor(const QString &messageId, const std::shared_ptr<AudioPlayer> &player)
{
    if (messageId.isEmpty() || messageId != m_messageId)
        return;
    if (player) {
        player->stop();
        player->release();
    }
    // Another bubble of the message may hold the current player: it plays on, still current.
    if (m_player && m_player != player)
        return;
    m_player.reset();
    m_messageId.clear();
}

const Provider<VoicePlayback> voicePlaybackProvider{
    "voicePlayback", [](ProviderContainer &) { return std::make_shared<VoicePlayback>(); }};

} // namespace lanmere
