/*
 * Drives the video page: a player is opened once the first frame is shown, and its state is copied
 * into members that QML rereads on stateChanged. attach has to come first, since initializeVideo
 * does nothing without m_players. A load settles once, in onReady or in onFailed, which also
 * serves the time limit and a refused address; after a failure, retry starts over with another
 * player. Closing, destruction and a new load all let go of the old player through releasePlayer.
 * Saving has its own flags and does not depend on playback.
 */
#include "features/chat/widgets/video_player/video_player_view_model.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include "core/platform/video_player.h"
#include "core/state/provider_container.h"
#include "features/chat/services/media_players.h"
#include "shared/utils/media_save.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/utils/web_image_url.h"
#include "shared/widgets/media_image_provider.h"

namespace lanmere {

namespace {

constexpr quint32 kSavedColour = 0xDE000000; // black at 87 %

} // namespace

VideoPlayerViewModel::VideoPlayerViewModel(QObject *parent) : ViewModel(parent) {}

VideoPlayerViewModel::~VideoPlayerViewModel()
{
    // After onClosing this finds no player left and changes nothing; it matters when the object
    // goes without being closed.
    releasePlayer();
}

void VideoPlayerViewModel::setVideoUrl(const QString &url)
{
    if (m_videoUrl == url)
        return;
    m_videoUrl = url;
    Q_EMIT inputsChanged();
}

void VideoPlayerViewModel::setIsLocal(bool isLocal)
{
    if (m_isLocal == isLocal)
        return;
    m_isLocal = isLocal;
    Q_EMIT inputsChanged();
}

void VideoPlayerViewModel::setThumbnailUrl(const QString &url)
{
    if (m_thumbnailUrl == url)
        return;
    m_thumbnailUrl = url;
    Q_EMIT inputsChanged();
}

QUrl VideoPlayerViewModel::coverSource() const
{
    // The prefix only sorts web addresses from paths; isWebUrl decides. A relative path gives no
    // cover, as it would depend on the working directory.
    if (m_thumbnailUrl.startsWith(QLatin1String("http"))) {
        const QUrl url(m_thumbnailUrl, QUrl::StrictMode);
        return isWebUrl(url) ? MediaImageProvider::sourceOf(url) : QUrl();
    }
    return QDir::isAbsolutePath(m_thumbnailUrl) ? QUrl::fromLocalFile(m_thumbnailUrl) : QUrl();
}

double VideoPlayerViewModel::seekValue() const
{
    // The upper bound is held at 0 or more because std::clamp is undefined when the low bound
    // exceeds the high one. A position of 5200 in a 5000 ms video gives 5000.
    return std::clamp(m_positionMs, 0.0, std::max(m_durationMs, 0.0));
}

double VideoPlayerViewModel::aspectRatio() const
{
    const double ratio = m_player ? m_player->aspectRatio() : 0;
    // Having no player, or a ratio that is not positive, gives 16:9, so the view can divide by the
    // result.
    return ratio > 0 ? ratio : 16.0 / 9.0;
}

bool VideoPlayerViewModel::wantsSurface() const
{
    return m_player && m_player->drawsToSurface();
}

QString VideoPlayerViewModel::formatDuration(qint64 ms)
{
    // 65,000 ms gives 01:05, and 3,725,000 ms is 3725 s and gives 01:02:05. Negative input counts
    // as 0, and part of a second is dropped.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString minutesAndSeconds = two(seconds / 60 % 60) + u':' + two(seconds % 60);
    return seconds >= 3600 ? two(seconds / 3600) + u':' + minutesAndSeconds : minutesAndSeconds;
}

QString VideoPlayerViewModel::moviesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
}

void VideoPlayerViewModel::attach(ProviderContainer &container)
{
    // The player source and both timers are set together. onReady and onFailed use the timers
    // without a null check, relying on initializeVideo having found m_players first.
    m_players = container.read(mediaPlayersProvider);
    m_loadLimit = std::make_unique<SingleTimer>(container.scheduler());
    m_playDelay = std::make_unique<SingleTimer>(container.scheduler());
}

void VideoPlayerViewModel::onClosing()
{
    // A save under way goes on, silently; the video stops with the page.
    m_closed = true;
    releasePlayer();
}

void VideoPlayerViewModel::onFirstFrameShown()
{
    initializeVideo();
}

void VideoPlayerViewModel::setSurface(QObject *videoOutput)
{
    // Remembered even when there is no player yet, so initializeVideo can hand it to each new one,
    // also after a retry.
    m_surface = videoOutput;
    if (m_player)
        m_player->setSurface(videoOutput);
}

void VideoPlayerViewModel::releasePlayer()
{
    // The timers exist only after attach. Left running, the load limit could still report a
    // failure after the player was let go.
    if (m_loadLimit)
        m_loadLimit->cancel();
    if (m_playDelay)
        m_playDelay->cancel();
    if (!m_player)
        return;
    // Cut off before release, so that whatever the player signals while stopping cannot reach sync
    // or onFailed.
    m_player->disconnect(this);
    m_player->release();
    m_player.reset();
}

void VideoPlayerViewModel::initializeVideo()
{
    if (!m_players)
        return;
    // On a retry the failed player is still held; it goes first, so a late signal from it cannot
    // settle the new load.
    releasePlayer();
    m_initialized = false;
    m_hasError = false;
    m_player = m_players->video();
    connect(m_player.get(), &VideoPlayer::changed, this, &VideoPlayerViewModel::sync);
    connect(m_player.get(), &VideoPlayer::ready, this, &VideoPlayerViewModel::onReady);
    connect(m_player.get(), &VideoPlayer::failed, this, &VideoPlayerViewModel::onFailed);
    if (m_surface)
        m_player->setSurface(m_surface);
    // Started before open, so an answer that arrives during open finds a running timer to cancel.
    m_loadLimit->start(kLoadLimit, [this] { onFailed(); });
    Q_EMIT stateChanged();
    // Only a file this device made, or a web address, is ever opened.
    const QUrl source = m_isLocal ? (QDir::isAbsolutePath(m_videoUrl) ? QUrl::fromLocalFile(m_videoUrl) : QUrl())
                                  : QUrl(m_videoUrl, QUrl::StrictMode);
    // A refused source takes the same path as a failed load, so the page shows its error state and
    // retry stays possible.
    if (m_isLocal ? source.isEmpty() : !isWebUrl(source)) {
        onFailed();
        return;
    }
    m_player->open(source);
}

void VideoPlayerViewModel::sync()
{
    if (!m_player)
        return;
    m_playing = m_player->isPlaying();
    m_buffering = m_player->isBuffering();
    // During a drag the position belongs to moveSeek; copying the player's here would pull the
    // handle back.
    if (!m_dragging)
        m_positionMs = double(m_player->position());
    m_durationMs = double(std::max<qint64>(m_player->duration(), 0));
    Q_EMIT stateChanged();
}

void VideoPlayerViewModel::onReady()
{
    // Too late: the load already counts as failed.
    if (m_hasError)
        return;
    m_loadLimit->cancel();
    // Set before sync, whose stateChanged then shows the page the ready state and the duration
    // together.
    m_initialized = true;
    sync();
    m_player->seek(0);
    // Playback starts only after kPlayDelay. releasePlayer cancels this wait, so closing in the
    // meantime leaves the video unstarted.
    m_playDelay->start(kPlayDelay, [this] {
        if (m_player)
            m_player->play();
    });
}

void VideoPlayerViewModel::onFailed()
{
    m_loadLimit->cancel();
    // An error after a successful load does not bring up the error state, and a second failure of
    // the same load is not announced again.
    if (m_initialized || m_hasError)
        return;
    m_hasError = true;
    Q_EMIT stateChanged();
}

void VideoPlayerViewModel::retry()
{
    if (m_hasError)
        initializeVideo();
}

void VideoPlayerViewModel::toggleControls()
{
    m_showControls = !m_showControls;
    Q_EMIT stateChanged();
}

void VideoPlayerViewModel::togglePlayPause()
{
    if (m_player && m_initialized)
        m_player->togglePlaying();
}

void VideoPlayerViewModel::beginSeek()
{
    m_dragging = true;
    Q_EMIT stateChanged();
}

void VideoPlayerViewModel::moveSeek(double value)
{
    // Only the shown position moves during the drag; the player is asked to seek once, in endSeek.
    m_positionMs = value;
    Q_EMIT stateChanged();
}

void VideoPlayerViewModel::endSeek(double value)
{
    // Cleared before the seek, so that changes the player reports from then on update the position
    // again.
    m_dragging = false;
    m_positionMs = value;
    Q_EMIT stateChanged();
    if (m_player && m_initialized)
        m_player->seek(qint64(value));
}

void VideoPlayerViewModel::swipeEnded(double velocity)
{
    // The sign counts: a fast swipe the other way has a negative velocity and does not close the
    // page.
    if (velocity > kCloseSwipeSpeed)
        close();
}

void VideoPlayerViewModel::showBar(const QString &text, quint32 colour)
{
    if (m_closed || !container())
        return;
    container()->read(appSnackBarProvider)
        ->showPlain(PlainSnackBar{text, kBarTime, QColor::fromRgba(colour), SnackBarForm::floating, kBarRadius});
}

void VideoPlayerViewModel::save()
{
    // Once saved, further calls do nothing for this page; a failed save leaves m_saved false, so
    // it can be tried again.
    if (m_saving || m_saved || !container())
        return;
    m_saving = true;
    Q_EMIT stateChanged();
    // The desktop always grants the gallery (the Movies folder): no permission to ask for.
    const QString stem = QStringLiteral("video_") + QString::number(container()->scheduler().nowMs());
    // A local clip.mov keeps mov. For a web address the suffix is not read at all and the name
    // ends in mp4.
    const QString suffix = m_isLocal ? QFileInfo(m_videoUrl).suffix() : QString();
    const QString name = stem + u'.' + (suffix.isEmpty() ? QStringLiteral("mp4") : suffix);
    run(saveMediaInto(m_videoUrl, m_isLocal, moviesFolder(), name), [this](QString error) {
        m_saving = false;
        // An empty string means success. The error text itself is not shown; the bar has a fixed
        // message.
        m_saved = error.isEmpty();
        Q_EMIT stateChanged();
        if (m_saved)
            showBar(QStringLiteral("视频已保存到相册"), kSavedColour);
        else
            showBar(QStringLiteral("保存失败，请重启应用后重试"), AppSnackBar::kFailureColour);
    });
}

} // namespace lanmere
