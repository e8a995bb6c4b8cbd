/*
 * Plays a file into an off-screen sink until one frame converts to an image, then reports that
 * image and pauses. An error, invalid media or an end without a usable frame takes the same exit
 * with a null image.
 */
#include "core/platform/qt_video_frame_grab.h"

#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>

namespace lanmere {

QtVideoFrameGrab::QtVideoFrameGrab(QObject *parent)
    : VideoFrameGrab(parent), m_sink(std::make_unique<QVideoSink>()), m_player(std::make_unique<QMediaPlayer>())
{
    // No audio output: nothing is heard while the first frame is decoded.
    m_player->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtVideoFrameGrab::onFrame);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this] { finish({}); });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::InvalidMedia || status == QMediaPlayer::EndOfMedia)
            finish({});
    });
}

QtVideoFrameGrab::~QtVideoFrameGrab()
{
    // The sink goes after the player that draws into it.
    m_player.reset();
}

void QtVideoFrameGrab::start(const QUrl &file)
{
    m_player->setSource(file);
    m_player->play();
}

void QtVideoFrameGrab::onFrame(const QVideoFrame &frame)
{
    // A frame that is invalid or does not convert is skipped, and playback goes on to the next.
    if (!frame.isValid())
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        finish(image);
}

void QtVideoFrameGrab::finish(const QImage &frame)
{
    // Further frames, or an error along with InvalidMedia, may follow the first outcome; only the
    // first is emitted. The flag is set before pause() and the signal, so a nested call returns
    // here.
    if (m_finished)
        return;
    m_finished = true;
    m_player->pause();
    emit finished(frame);
}

} // namespace lanmere
