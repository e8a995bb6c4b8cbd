#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

#include "core/state/provider.h"
#include "core/utils/scheduler.h"

class QQuickWindow;

namespace lanmere {

// "After the next frame": work that must wait until what the user sees has been drawn once
// more (a sheet that opens over a list a frame has just laid out). The frame is the
// window's next swap; a hidden or minimised window draws none, so a caller that must run
// anyway gives a limit, after which the work runs without the frame.
class FrameClock
{
public:
    using Callback = std::function<void()>;

    virtual ~FrameClock() = default;

    // Runs `callback` once: after `window` has drawn its next frame (a frame is asked for),
    // or when `limit` has passed on the scheduler, whichever comes first. Nothing runs once
    // `context` is destroyed. Without a window only the limit can run it.
    virtual void afterNextFrame(QQuickWindow *window, QObject *context, Callback callback,
                                std::optional<Scheduler::Duration> limit = std::nullopt) = 0;
};

// The clock over the windows' own frames.
class WindowFrameClock final : public FrameClock
{
public:
    explicit WindowFrameClock(Scheduler &scheduler) : m_scheduler(scheduler) {}

    void afterNextFrame(QQuickWindow *window, QObject *context, Callback callback,
                        std::optional<Scheduler::Duration> limit = std::nullopt) override;

private:
    Scheduler &m_scheduler;
};

// The container's clock; tests put a hand-stepped one in its place.
extern const Provider<FrameClock> frameClockProvider;

} // namespace lanmere
