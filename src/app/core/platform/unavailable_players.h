#pragma once

#include "core/platform/audio_player.h"
#include "core/platform/video_player.h"

namespace lanmere {

// The players without the multimedia library: nothing plays, and every start fails at once
// with the reason rather than pretending or waiting.
class UnavailableAudioPlayer final : public AudioPlayer
{
    Q_OBJECT
public:
    static const QString kReason;

    using AudioPlayer::AudioPlayer;
    QCoro::Task<QString> play(QUrl url) override;
    void pause() override {}
    void stop() override {}
    void release() override {}
    bool isReleased() const override { return false; }
    State state() const override { return State::Stopped; }
};

class UnavailableVideoPlayer final : public VideoPlayer
{
    Q_OBJECT
public:
    using VideoPlayer::VideoPlayer;
    // Fails once the caller has connected, as a real load would.
    void open(const QUrl &source) override;
    bool drawsToSurface() const override { return false; }
    void setSurface(QObject *) override {}
    void seek(qint64) override {}
    void play() override {}
    void pause() override {}
    void release() override {}
    bool isPlaying() const override { return false; }
    bool isBuffering() const override { return false; }
    qint64 position() const override { return 0; }
    qint64 duration() const override { return 0; }
    double aspectRatio() const override { return 0; }
};

} // namespace lanmere
