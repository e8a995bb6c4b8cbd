/*
 * Plays one voice message for its bubble and turns the player's signals into properties: playing,
 * played bars and shown time. A tap first tells the shared playback to stop other messages, then
 * pauses or starts this one; a player is created only at the first start and reused until it is
 * released. A tap has no effect until the container is set, which happens when the component is
 * complete.
 */
#include "features/chat/widgets/message_bubble/voice_bubble_controller.h"

#include <QPointer>

#include <cmath>

#include "core/platform/audio_player.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "core/ui/engine_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/services/media_players.h"
#include "features/chat/services/voice_playback.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

VoiceBubbleController::VoiceBubbleController(QObject *parent) : QObject(parent) {}

VoiceBubbleController::~VoiceBubbleController()
{
    // Cut first, so that releasing the player cannot signal into an object being destroyed.
    if (m_player)
        m_player->disconnect(this);
    if (m_playback)
        m_playback->releaseFor(m_voice.messageId, m_player);
}

void VoiceBubbleController::componentComplete()
{
    if (ProviderContainer *container = requireContainer(this, "VoiceBubbleController"))
        setContainer(*container);
}

void VoiceBubbleController::setContainer(ProviderContainer &container)
{
    // Only the first container counts; playback and players stay tied to it.
    if (m_container)
        return;
    m_container = &container;
    m_playback = container.read(voicePlaybackProvider);
    m_players = container.read(mediaPlayersProvider);
}

void VoiceBubbleController::setVoice(const VoiceBubble &voice)
{
    if (m_voice == voice)
        return;
    m_voice = voice;
    Q_EMIT voiceChanged();
    // Bars and text depend on the voice's duration too.
    Q_EMIT playbackChanged();
}

int VoiceBubbleController::playedBars() const
{
    const double progress = VoiceBubble::progress(m_positionMs, m_voice.durationMs);
    if (progress <= 0)
        return 0;
    // Rounded up, so a bar lights as soon as playing begins: 1% of 20 bars is 0.2, shown as 1. The
    // cap holds it at 20 when the position passes the duration.
    return int(std::min<double>(VoiceBubble::kBars, std::ceil(progress * VoiceBubble::kBars)));
}

QString VoiceBubbleController::shownText() const
{
    return m_playing ? VoiceBubble::formatDuration(m_positionMs) : m_voice.durationText;
}

QVariantList VoiceBubbleController::barHeights()
{
    QVariantList heights;
    for (double height : VoiceBubble::barHeights())
        heights.append(height);
    return heights;
}

void VoiceBubbleController::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playbackChanged();
}

void VoiceBubbleController::toggle()
{
    if (!m_container)
        return;
    GlobalHaptics::selection(m_container);
    m_playback->stopOtherThan(m_voice.messageId);
    if (m_playing) {
        if (m_player)
            m_player->pause();
        // Set at once, without waiting for the player's own state signal.
        setPlaying(false);
        return;
    }
    startDetached(start());
}

void VoiceBubbleController::adopt(std::shared_ptr<AudioPlayer> player)
{
    // Signals of the replaced player would otherwise still move this bubble's position.
    if (m_player)
        m_player->disconnect(this);
    m_player = std::move(player);
    AudioPlayer *raw = m_player.get();
    connect(raw, &AudioPlayer::stateChanged, this, [this](AudioPlayer::State state) {
        setPlaying(state == AudioPlayer::State::Playing);
    });
    connect(raw, &AudioPlayer::positionChanged, this, [this](qint64 positionMs) {
        m_positionMs = positionMs;
        Q_EMIT playbackChanged();
    });
    connect(raw, &AudioPlayer::completed, this, [this] {
        // The fields are set directly so that a single signal reports both; setPlaying() would
        // send another.
        m_positionMs = 0;
        m_playing = false;
        Q_EMIT playbackChanged();
    });
}

QCoro::Task<> VoiceBubbleController::start()
{
    // A player another bubble released plays nothing more: this tap takes a fresh one.
    if (!m_player || m_player->isReleased())
        adopt(std::shared_ptr<AudioPlayer>(m_players->audio()));
    m_playback->setCurrent(m_player, m_voice.messageId);
    QPointer<VoiceBubbleController> self(this);
    // Held here as well, since after the await the member may point to another player or the
    // controller may be gone.
    const std::shared_ptr<AudioPlayer> player = m_player;
    QCoro::Task<QString> playing = player->play(m_voice.url);
    const QString error = co_await std::move(playing);
    if (!self)
        co_return;
    if (error.isEmpty()) {
        // Unless something stopped it in the meantime.
        self->setPlaying(player->state() == AudioPlayer::State::Playing);
        co_return;
    }
    self->setPlaying(false);
    self->m_container->read(appSnackBarProvider)->plainFailure(QStringLiteral("播放失败: "), error);
}

} // namespace lanmere
