#pragma once

#include <functional>
#include <map>
#include <utility>

#include "core/utils/scheduler.h"

namespace lanmere::testing {

// Virtual time for tests: nothing fires until the test advances the clock, and then every
// due timer fires in due order (ties in scheduling order) with now() set to its due time.
// Installs itself as the global scheduler for its lifetime.
//
// While a fake backend is up, work under way outside the clock (a request on loopback, its
// answer on the way back, the store's thread writing) finishes before each timer fires, as
// it would in real time: a loaded machine cannot let a time-out overtake a reply.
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
    // timers that callbacks schedule within the step, and lets the work they start finish.
    void advance(Duration step);
    // Fires timers due now (zero-delay ones) without moving time.
    void runDue() { advance(Duration::zero()); }
    // Jumps to the next pending timer and fires it; false when none is pending.
    bool advanceToNext();
    // Lets the work under way finish, then moves time on by `step`, until `done` holds (at
    // most `steps` times, so retries and pauses pass); whether it held.
    bool advanceUntil(const std::function<bool()> &done, Duration step, int steps = 400);
    int pendingCount() const { return int(m_queue.size()); }
    bool hasDue() const { return !m_queue.empty() && m_queue.begin()->first.first <= m_now; }

    void setNow(TimePoint now) { m_now = now; }

private:
    void letWorkUnderWayFinish();

    using Key = std::pair<TimePoint, TimerId>;
    TimePoint m_now;
    TimerId m_nextId = 1;
    std::map<Key, Callback> m_queue;
    std::map<TimerId, TimePoint> m_dueById;
};

} // namespace lanmere::testing
