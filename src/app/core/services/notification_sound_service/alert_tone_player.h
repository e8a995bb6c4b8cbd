#pragma once

#include <QObject>
#include <QString>

namespace lanmere {

// Plays one short alert tone at a time on the default audio output.
class AlertTonePlayer : public QObject
{
    Q_OBJECT
public:
    enum class Start {
        started,
        noDevice, // no audio output: nothing plays, and nothing pretends to
        failed,
    };

    using QObject::QObject;
    ~AlertTonePlayer() override = default;

    // Stops whatever plays, then starts `asset` (a resource URL).
    virtual Start play(const QString &asset) = 0;
    // The same, played over and over until stop() (a ringtone).
    virtual Start playLooping(const QString &asset) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

Q_SIGNALS:
    // A started tone is over: it ended, was stopped or failed while loading or playing.
    void toneEnded();
};

} // namespace lanmere
