#pragma once

#include <memory>

#include "core/platform/audio_player.h"

class QAudioOutput;
class QMediaPlayer;

namespace lanmere {

// The voice player over QMediaPlayer. Without an audio output it plays nothing and says so
// rather than pretending to play.
class QtAudioPlayer final : public AudioPlayer
{
    Q_OBJECT
public:
    explicit QtAudioPlayer(QObject *parent = nullptr);
    ~QtAudioPlayer() override;

    QCoro::Task<QString> play(QUrl url) override;
    void pause() override;
    void stop() override;
    void release() override;
    bool isReleased() const override { return !m_player; }
    State state() const override;

Q_SIGNALS:
    // A started play is playing (an empty text) or failed; for play()'s wait.
    void startSettled(const QString &error);

private:
    void checkStart();

    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    bool m_starting = false;
};

} // namespace lanmere
