/*
 * Runs one platform video player behind a QML view and mirrors its state into properties. A player
 * is made once the model is both attached and active, whichever happens last, and its signals come
 * back through follow() and fail(), which end in stateChanged. The destructor, closing and failure
 * share one teardown, which does nothing when no player is left.
 */
#include "features/moments/pages/moments_page/media_viewer/moment_video_player_model.h"

#include <algorithm>

#include "core/platform/video_player.h"
#include "core/services/notification_sound_service/global_haptics.h"
#include "core/state/provider_container.h"
#include "features/chat/services/media_players.h"

namespace lanmere {

const QString MomentVideoPlayerModel::kFailedText = QStringLiteral("视频加载失败");

MomentVideoPlayerModel::MomentVideoPlayerModel(QObject *parent) : ViewModel(parent) {}

MomentVideoPlayerModel::~MomentVideoPlayerModel()
{
    releasePlayer();
}

void MomentVideoPlayerModel::setVideoUrl(const QString &url)
{
    if (m_videoUrl == url)
        return;
    // The address is only stored here and read when a player is created, so it has to be set
    // before the model is both attached and active.
    m_videoUrl = url;
    Q_EMIT inputsChanged();
}

void MomentVideoPlayerModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT inputsChanged();
    // Before attach() there is no container to read a player from, so an early activation is only
    // remembered. An existing player is kept, and a failure stays final: activating again does not
    // retry.
    if (m_attached && m_active && !m_player && !m_failed)
        initializePlayer();
}

void MomentVideoPlayerModel::attach(ProviderContainer &)
{
    m_attached = true;
    if (m_active)
        initializePlayer();
}

void MomentVideoPlayerModel::onClosing()
{
    releasePlayer();
}

void MomentVideoPlayerModel::initializePlayer()
{
    const QUrl url(m_videoUrl, QUrl::StrictMode);
    // An empty or relative address has no scheme and ends in fail(), like any scheme other than
    // http and https.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail();
        return;
    }
    const std::shared_ptr<MediaPlayers> players = container()->read(mediaPlayersProvider);
    m_player = players && players->video ? players->video() : nullptr;
    if (!m_player) {
        fail();
        return;
    }
    // The signals are connected before open(), so that a result reported early still arrives.
    connect(m_player.get(), &VideoPlayer::ready, this, [this] {
        m_ready = true;
        follow();
    });
    connect(m_player.get(), &VideoPlayer::failed, this, [this] { fail(); });
    connect(m_player.get(), &VideoPlayer::changed, this, &MomentVideoPlayerModel::follow);
    // The view may hand over its surface before or after the player exists: an early one waits in
    // m_surface, a late one is passed on by setSurface().
    if (m_surface)
        m_player->setSurface(m_surface);
    m_player->open(url);
}

void MomentVideoPlayerModel::fail()
{
    releasePlayer();
    m_failed = true;
    m_ready = false;
    m_playing = false;
    Q_EMIT stateChanged();
}

void MomentVideoPlayerModel::follow()
{
    // Only the playing flag is copied. Position and duration are read from the player on demand,
    // so the signal just makes the bindings read them again.
    if (m_player)
        m_playing = m_player->isPlaying();
    Q_EMIT stateChanged();
}

void MomentVideoPlayerModel::releasePlayer()
{
    if (!m_player)
        return;
    // Disconnecting first keeps anything the player emits while releasing from calling back into
    // this model.
    m_player->disconnect(this);
    m_player->release();
    m_player.reset();
}

bool MomentVideoPlayerModel::wantsSurface() const
{
    return m_player && m_player->drawsToSurface();
}

double MomentVideoPlayerModel::position() const
{
    return m_player ? double(m_player->position()) : 0;
}

double MomentVideoPlayerModel::duration() const
{
    return m_player ? double(m_player->duration()) : 0;
}

QString MomentVideoPlayerModel::formatTime(qint64 ms)
{
    // Negative times count as zero and part seconds are dropped: 65400 ms gives 65 seconds, shown
    // as "1:05".
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void MomentVideoPlayerModel::togglePlay()
{
    if (!m_player || !m_ready)
        return;
    GlobalHaptics::selection(container());
    m_player->togglePlaying();
}

void MomentVideoPlayerModel::toggleControls()
{
    m_controlsShown = !m_controlsShown;
    Q_EMIT stateChanged();
}

void MomentVideoPlayerModel::seek(double ms)
{
    if (m_player && m_ready)
        m_player->seek(qint64(ms));
}

void MomentVideoPlayerModel::setSurface(QObject *videoOutput)
{
    m_surface = videoOutput;
    if (m_player)
        m_player->setSurface(videoOutput);
}

} // namespace lanmere
