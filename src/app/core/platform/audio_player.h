#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

namespace lanmere {

// Plays one sound from a URL (a voice message) on the default audio output.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Paused };

    using QObject::QObject;
    ~AudioPlayer() override = default;

    // Starts `url` from its beginning. Completes once it plays (an empty text) or with the
    // failure's own description; a released player fails at once.
    virtual QCoro::Task<QString> play(QUrl url) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // Stops and frees what the player holds; it plays nothing any more.
    virtual void release() = 0;
    virtual bool isReleased() const = 0;
    virtual State state() const = 0;

Q_SIGNALS:
    void stateChanged(lanmere::AudioPlayer::State state);
    void positionChanged(qint64 positionMs);
    // The sound played to its end.
    void completed();
};

} // namespace lanmere
