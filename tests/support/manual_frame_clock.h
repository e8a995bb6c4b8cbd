#pragma once

#include <QList>
#include <QPointer>

#include <optional>
#include <utility>

#include "core/ui/frame_clock.h"

namespace lanmere::testing {

// Frames drawn by hand: nothing waits on a window; drawFrame() is the next frame of every
// window. The limits callers give are kept for the test to read, never run.
class ManualFrameClock final : public FrameClock
{
public:
    void afterNextFrame(QQuickWindow *, QObject *context, Callback callback,
                        std::optional<Scheduler::Duration> limit = std::nullopt) override
    {
        m_waiting.append({context, std::move(callback), limit});
    }

    // Runs what waited for the frame (not what asks during it: that waits for the one after);
    // how many ran.
    int drawFrame()
    {
        const QList<Waiting> due = std::exchange(m_waiting, {});
        int ran = 0;
        for (const Waiting &waiting : due) {
            if (waiting.context) {
                waiting.callback();
                ++ran;
            }
        }
        return ran;
    }

    int waitingCount() const { return int(m_waiting.size()); }
    // The limit of the newest waiting callback.
    std::optional<Scheduler::Duration> lastLimit() const
    {
        return m_waiting.isEmpty() ? std::nullopt : m_waiting.last().limit;
    }

private:
    struct Waiting
    {
        QPointer<QObject> context;
        Callback callback;
        std::optional<Scheduler::Duration> limit;
    };

    QList<Waiting> m_waiting;
};

} // namespace lanmere::testing
