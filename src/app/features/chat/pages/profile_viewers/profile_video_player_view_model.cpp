/*
 * Drives one video player for a viewer page and turns its state into values a slider and labels
 * can bind to. attach obtains the player and connects its signals, onInputsReady opens the
 * address, and onReady marks the video initialized and starts playback. The getters read the
 * player live and fall back to neutral values without one, so they stay usable before attach and
 * after release.
 */
#include "features/chat/pages/profile_viewers/profile_video_player_view_model.h"

#include <QUrl>

#include <algorithm>

#include "core/platform/video_player.h"
#include "core/state/provider_container.h"
#include "features/chat/services/media_players.h"
#include "features/chat/widgets/message_bubble/voice_bubble.h"
#include "shared/utils/web_image_url.h"

namespace lanmere {

ProfileVideoPlayerViewModel::ProfileVideoPlayerViewModel(QObject *parent) : ViewModel(parent) {}

ProfileVideoPlayerViewModel::~ProfileVideoPlayerViewModel()
{
    release();
}

// Only stores the address; opening it is left to onInputsReady.
void ProfileVideoPlayerViewModel::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
}

bool ProfileVideoPlayerViewModel::playing() const
{
    return m_player && m_player->isPlaying();
}

double ProfileVideoPlayerViewModel::seekMaximum() const
{
    // At least 1, so a slider from 0 never has an empty range: an unknown duration of 0 gives 1,
    // while 5000 stays 5000.
    return double(std::max<qint64>(m_player ? m_player->duration() : 0, 1));
}

double ProfileVideoPlayerViewModel::seekValue() const
{
    // Kept from going negative because std::clamp requires its upper bound not to be below the
    // lower one. A position of 5200 in a 5000 ms video reads 5000; with no duration yet it reads
    // 0.
    const qint64 duration = std::max<qint64>(m_player ? m_player->duration() : 0, 0);
    return double(std::clamp<qint64>(m_player ? m_player->position() : 0, 0, duration));
}

QString ProfileVideoPlayerViewModel::positionText() const
{
    return VoiceBubble::formatDuration(m_player ? m_player->position() : 0);
}

QString ProfileVideoPlayerViewModel::durationText() const
{
    return VoiceBubble::formatDuration(m_player ? m_player->duration() : 0);
}

double ProfileVideoPlayerViewModel::aspectRatio() const
{
    const double ratio = m_player ? m_player->aspectRatio() : 0;
    return ratio > 0 ? ratio : 1.0;
}

bool ProfileVideoPlayerViewModel::wantsSurface() const
{
    return m_player && m_player->drawsToSurface();
}

void ProfileVideoPlayerViewModel::attach(ProviderContainer &container)
{
    m_player = container.read(mediaPlayersProvider)->video();
    if (!m_player)
        return;
    connect(m_player.get(), &VideoPlayer::changed, this, &ProfileVideoPlayerViewModel::stateChanged);
    connect(m_player.get(), &VideoPlayer::ready, this, &ProfileVideoPlayerViewModel::onReady);
    // A player that cannot be prepared leaves the ring until the viewer is closed.
}

void ProfileVideoPlayerViewModel::onInputsReady()
{
    if (!m_player)
        return;
    // Announced before the opening, so the view can read wantsSurface from the player attach
    // brought.
    Q_EMIT stateChanged();
    // Only a web address is ever opened: a server's reference never reads a local file.
    const QUrl source(m_url, QUrl::StrictMode);
    if (isWebUrl(source))
        m_player->open(source);
}

void ProfileVideoPlayerViewModel::onReady()
{
    m_initialized = true;
    Q_EMIT stateChanged();
    m_player->play();
}

void ProfileVideoPlayerViewModel::onClosing()
{
    release();
    Q_EMIT stateChanged();
}

void ProfileVideoPlayerViewModel::release()
{
    if (!m_player)
        return;
    // Disconnected first, so signals raised during the release do not come back here. The reset
    // makes a second call harmless: both onClosing and the destructor call this.
    m_player->disconnect(this);
    m_player->release();
    m_player.reset();
}

void ProfileVideoPlayerViewModel::setSurface(QObject *videoOutput)
{
    if (m_player)
        m_player->setSurface(videoOutput);
}

void ProfileVideoPlayerViewModel::toggleControls()
{
    m_showControls = !m_showControls;
    Q_EMIT stateChanged();
}

void ProfileVideoPlayerViewModel::togglePlayPause()
{
    // Both tests are needed: the initialized flag stays set after release has dropped the player.
    if (m_player && m_initialized)
        m_player->togglePlaying();
}

void ProfileVideoPlayerViewModel::seek(double positionMs)
{
    if (m_player && m_initialized)
        m_player->seek(qint64(positionMs));
}

} // namespace lanmere
