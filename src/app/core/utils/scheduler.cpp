/*
 * Chooses the process-wide scheduler, an installed one before the real one, and keeps
 * SingleTimer's id in step with its single pending callback.
 */
#include "scheduler.h"

#include "core/utils/qtimer_scheduler.h"

namespace lanmere {

namespace {
Scheduler *installedScheduler = nullptr;
}

std::int64_t Scheduler::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
}

Scheduler &Scheduler::global()
{
    if (installedScheduler)
        return *installedScheduler;
    // Built on the first call that finds none installed, and bound to that call's thread.
    static QTimerScheduler realScheduler;
    return realScheduler;
}

void Scheduler::setGlobal(Scheduler *scheduler)
{
    installedScheduler = scheduler;
}

void SingleTimer::start(Scheduler::Duration delay, Scheduler::Callback callback)
{
    cancel();
    m_id = m_scheduler->schedule(delay, [this, callback = std::move(callback)] {
        // Cleared before the callback, which may start this timer again; clearing afterwards would
        // lose the new id.
        m_id = 0;
        callback();
    });
}

void SingleTimer::cancel()
{
    if (m_id != 0) {
        m_scheduler->cancel(m_id);
        m_id = 0;
    }
}

bool SingleTimer::isActive() const
{
    return m_id != 0 && m_scheduler->isPending(m_id);
}

} // namespace lanmere
