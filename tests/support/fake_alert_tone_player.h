#pragma once

#include <QStringList>

#include "core/services/notification_sound_service/alert_tone_player.h"

namespace lanmere::testing {

// A tone player that records what it was asked to play. A tone plays until the test ends it
// (`finish`) or the next start or stop cuts it off; `nextStart` scripts how starts go. A
// looping play is noted as "loop " and the asset, and the test's `finish` does not end it.
class FakeAlertTonePlayer final : public AlertTonePlayer
{
public:
    Start play(const QString &asset) override { return start(asset, false); }
    Start playLooping(const QString &asset) override { return start(asset, true); }
    void stop() override
    {
        ++stops;
        end();
    }
    bool isPlaying() const override { return m_playing; }

    // The tone ran to its end (a looping one never does).
    void finish()
    {
        if (!m_looping)
            end();
    }
    bool isLooping() const { return m_playing && m_looping; }

    Start nextStart = Start::started;
    QStringList asked;
    int stops = 0;

private:
    Start start(const QString &asset, bool looping)
    {
        stop();
        asked.append(looping ? QStringLiteral("loop ") + asset : asset);
        if (nextStart != Start::started)
            return nextStart;
        m_playing = true;
        m_looping = looping;
        return Start::started;
    }
    void end()
    {
        if (std::exchange(m_playing, false))
            Q_EMIT toneEnded();
    }

    bool m_playing = false;
    bool m_looping = false;
};

} // namespace lanmere::testing
