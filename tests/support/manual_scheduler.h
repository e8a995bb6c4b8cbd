#pragma once

#include <map>
#include <utility>

#include "core/utils/scheduler.h"

namespace lanmere::testing {

// Virtual time for tests: nothing fires until the test advances the clock, and then every
// due timer fires in due order (ties in scheduling order) with now() set to its due time.
// Installs itself as the global scheduler for its lifetime.
class ManualScheduler final : public Scheduler
{
public:
    ManualScheduler();
    ~ManualScheduler() override;

    TimePoint now() const override { return m_now; }
    TimerId schedule(Duration delay, Callback callback) override;
    void cancel(TimerId id) override;
    bool isPending(TimerId id) const override;

    // Moves time forward by `step`, firing every timer that falls due on the way, including
    // timers that callbacks schedule within the step.
    void advance(Duration step);
    // Fires timers due now (zero-delay ones) without moving time.
    void runDue() { advance(Duration::zero()); }
    // Jumps to the next pending timer and fires it; false when none is pending.
    bool advanceToNext();
    int pendingCount() const { return int(m_queue.size()); }

    void setNow(TimePoint now) { m_now = now; }

private:
    using Key = std::pair<TimePoint, TimerId>;
    TimePoint m_now;
    TimerId m_nextId = 1;
    std::map<Key, Callback> m_queue;
    std::map<TimerId, TimePoint> m_dueById;
};

} // namespace lanmere::testing
