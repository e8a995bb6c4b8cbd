/*
 * Plays video through an owned QMediaPlayer and an optional audio output, and reports through the
 * base class's signals.
 */
#pragma once

#include <memory>

#include "core/platform/video_player.h"

class QAudioOutput;
class QMediaPlayer;

namespace lanmere {

// The video player over QMediaPlayer, drawing into a QML VideoOutput.
class QtVideoPlayer final : public VideoPlayer
{
    Q_OBJECT
public:
    explicit QtVideoPlayer(QObject *parent = nullptr);
    ~QtVideoPlayer() override;

    void open(const QUrl &source) override;
    bool drawsToSurface() const override { return true; }
    void setSurface(QObject *videoOutput) override;
    void seek(qint64 positionMs) override;
    void play() override;
    void pause() override;
    void release() override;

    bool isPlaying() const override;
    bool isBuffering() const override;
    qint64 position() const override;
    qint64 duration() const override;
    double aspectRatio() const override;

private:
    void onStatus();

    // Null when no audio output existed at construction, and after release().
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    // True from open() until its outcome is reported or release() is called; limits each load to
    // one ready() or failed().
    bool m_opening = false;
};

} // namespace lanmere
