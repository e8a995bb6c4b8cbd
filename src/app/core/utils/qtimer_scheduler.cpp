/*
 * Runs one-shot callbacks from timers kept in a map under their id. schedule() fixes a due time
 * and starts the first hop; each timeout either starts another hop or, once due, drops the entry
 * and runs the callback. Due times use the steady clock, so a change of the wall clock that now()
 * reads does not shift a wait.
 */
#include "qtimer_scheduler.h"

#include <QTimer>

#include <algorithm>

namespace lanmere {

// A longest hop of zero would make the timer fire without pause until the due time.
QTimerScheduler::QTimerScheduler(Duration longestHop) : m_longestHop(std::max(Duration(1), longestHop)) {}

QTimerScheduler::~QTimerScheduler()
{
    for (auto &[id, pending] : m_timers)
        delete pending.timer;
}

Scheduler::TimePoint QTimerScheduler::now() const
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

Scheduler::TimerId QTimerScheduler::schedule(Duration delay, Callback callback)
{
    const TimerId id = m_nextId++;
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, id, callback = std::move(callback)] {
        auto it = m_timers.find(id);
        if (it == m_timers.end())
            return;
        if (std::chrono::steady_clock::now() < it->second.due) {
            startHop(it->second);
            return;
        }
        // deleteLater(), since this runs inside the timer's own signal and the lambda holds the
        // callback. Erasing first means the id is no longer pending while the callback runs.
        it->second.timer->deleteLater();
        m_timers.erase(it);
        callback();
    });
    const Pending pending{timer, std::chrono::steady_clock::now() + std::max(Duration::zero(), delay)};
    m_timers.emplace(id, pending);
    startHop(pending);
    return id;
}

void QTimerScheduler::startHop(const Pending &pending) const
{
    // Rounded up, so that a hop does not end a fraction of a millisecond early. With a longest hop
    // of 1000 ms, a 2500 ms delay runs as about 1000, 1000 and 500.
    const auto left = std::chrono::ceil<Duration>(pending.due - std::chrono::steady_clock::now());
    pending.timer->start(std::clamp(left, Duration::zero(), m_longestHop));
}

void QTimerScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second.timer->stop();
    it->second.timer->deleteLater();
    m_timers.erase(it);
}

bool QTimerScheduler::isPending(TimerId id) const
{
    return m_timers.contains(id);
}

} // namespace lanmere
