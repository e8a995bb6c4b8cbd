/*
 * Wraps a QMediaPlayer and condenses its many signals into changed(), ready() and failed(). open()
 * arms a flag, and the first status that settles the load clears it and reports the result; other
 * status changes only emit changed(). release() destroys the player for good, after which commands
 * do nothing and the getters return false or 0.
 */
#include "core/platform/qt_video_player.h"

#include <QAudioOutput>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QSize>

namespace lanmere {

QtVideoPlayer::QtVideoPlayer(QObject *parent)
    : VideoPlayer(parent), m_player(std::make_unique<QMediaPlayer>())
{
    // A video without sound still plays on a machine without an audio output.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::onStatus);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, &QtVideoPlayer::onStatus);
    connect(m_player.get(), &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::changed);
    connect(m_player.get(), &QMediaPlayer::positionChanged, this, &VideoPlayer::changed);
    connect(m_player.get(), &QMediaPlayer::durationChanged, this, &VideoPlayer::changed);
    connect(m_player.get(), &QMediaPlayer::metaDataChanged, this, &VideoPlayer::changed);
}

QtVideoPlayer::~QtVideoPlayer()
{
    release();
}

void QtVideoPlayer::open(const QUrl &source)
{
    if (!m_player)
        return;
    // Set before setSource(), which may signal a status while it runs; that status must already
    // count as the outcome of this open.
    m_opening = true;
    m_player->setSource(source);
    // Also covers a status or error that is already in place and so sends no signal. If
    // setSource() has settled the load by now, this only emits changed().
    onStatus();
}

void QtVideoPlayer::onStatus()
{
    if (!m_player)
        return;
    Q_EMIT changed();
    if (!m_opening)
        return;
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    if (m_player->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia) {
        // Cleared before the signal, so that an open() called from a slot can set it again without
        // losing it on return.
        m_opening = false;
        const QString error = m_player->errorString();
        Q_EMIT failed(error.isEmpty() ? QStringLiteral("Invalid media") : error);
    } else if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
               || status == QMediaPlayer::BufferingMedia) {
        m_opening = false;
        Q_EMIT ready();
    }
}

void QtVideoPlayer::setSurface(QObject *videoOutput)
{
    if (m_player)
        m_player->setVideoOutput(videoOutput);
}

void QtVideoPlayer::seek(qint64 positionMs)
{
    if (m_player)
        m_player->setPosition(positionMs);
}

void QtVideoPlayer::play()
{
    if (m_player)
        m_player->play();
}

void QtVideoPlayer::pause()
{
    if (m_player)
        m_player->pause();
}

void QtVideoPlayer::release()
{
    if (!m_player)
        return;
    // Disconnected first, so stop() and the cleared output report nothing through this object. The
    // player then goes before the audio output it uses. A second call returns above, which lets
    // the destructor follow an explicit release().
    m_player->disconnect(this);
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    m_player.reset();
    m_output.reset();
    m_opening = false;
}

bool QtVideoPlayer::isPlaying() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool QtVideoPlayer::isBuffering() const
{
    return m_player && m_player->mediaStatus() == QMediaPlayer::BufferingMedia;
}

qint64 QtVideoPlayer::position() const
{
    return m_player ? m_player->position() : 0;
}

qint64 QtVideoPlayer::duration() const
{
    return m_player ? m_player->duration() : 0;
}

double QtVideoPlayer::aspectRatio() const
{
    if (!m_player)
        return 0;
    // A resolution of 1920 by 1080 gives about 1.78. Missing metadata converts to an invalid QSize
    // with height -1, so the test also avoids a division by zero and returns 0.
    const QSize size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    return size.height() > 0 ? double(size.width()) / double(size.height()) : 0;
}

} // namespace lanmere
