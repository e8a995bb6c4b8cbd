#pragma once

#include <QStringList>

#include "core/services/notification_sound_service/alert_tone_player.h"

namespace lanmere::testing {

// A tone player that records what it was asked to play. A tone plays until the test ends it
// (`finish`) or the next start or stop cuts it off; `nextStart` scripts how starts go.
class FakeAlertTonePlayer final : public AlertTonePlayer
{
public:
    Start play(const QString &asset) override
    {
        stop();
        asked.append(asset);
        if (nextStart != Start::started)
            return nextStart;
        m_playing = true;
        return Start::started;
    }
    void stop() override
    {
        ++stops;
        end();
    }
    bool isPlaying() const override { return m_playing; }

    // The tone ran to its end.
    void finish() { end(); }

    Start nextStart = Start::started;
    QStringList asked;
    int stops = 0;

private:
    void end()
    {
        if (std::exchange(m_playing, false))
            Q_EMIT toneEnded();
    }

    bool m_playing = false;
};

} // namespace lanmere::testing
