#include "qtimer_scheduler.h"

#include <QTimer>

namespace lanmere {

QTimerScheduler::QTimerScheduler() = default;

QTimerScheduler::~QTimerScheduler()
{
    for (auto &[id, timer] : m_timers)
        delete timer;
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
        it->second->deleteLater();
        m_timers.erase(it);
        callback();
    });
    m_timers.emplace(id, timer);
    timer->start(std::max(Duration::zero(), delay));
    return id;
}

void QTimerScheduler::cancel(TimerId id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    m_timers.erase(it);
}

bool QTimerScheduler::isPending(TimerId id) const
{
    return m_timers.contains(id);
}

} // namespace lanmere
