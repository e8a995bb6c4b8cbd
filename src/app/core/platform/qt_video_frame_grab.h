#pragma once

#include <memory>

#include "core/platform/video_frame_grab.h"

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace lanmere {

// The first frame through QMediaPlayer into a QVideoSink, played without sound.
class QtVideoFrameGrab final : public VideoFrameGrab
{
    Q_OBJECT
public:
    explicit QtVideoFrameGrab(QObject *parent = nullptr);
    ~QtVideoFrameGrab() override;

    void start(const QUrl &file) override;

private:
    void onFrame(const QVideoFrame &frame);
    void finish(const QImage &frame);

    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_finished = false;
};

} // namespace lanmere
