#pragma once

#include <QString>

#include <memory>

#include "core/state/provider.h"

namespace lanmere {

class AudioPlayer;

// Only one voice message plays in the whole client: this names the player of the message that
// played last. A bubble starting another message stops and releases that player first; its
// owner sees the stop through its own player.
class VoicePlayback
{
public:
    const QString &currentMessageId() const { return m_messageId; }
    const std::shared_ptr<AudioPlayer> &currentPlayer() const { return m_player; }

    // Stops and releases the current player unless it plays `messageId` (two bubbles of one
    // message do not stop each other).
    void stopOtherThan(const QString &messageId);
    void setCurrent(std::shared_ptr<AudioPlayer> player, QString messageId);
    // A bubble of the current message goes away: its player stops and is released, and the
    // message is no longer current unless another bubble of it holds the current player.
    void releaseFor(const QString &messageId, const std::shared_ptr<AudioPlayer> &player);

private:
    std::shared_ptr<AudioPlayer> m_player;
    QString m_messageId;
};

extern const Provider<VoicePlayback> voicePlaybackProvider;

} // namespace lanmere
