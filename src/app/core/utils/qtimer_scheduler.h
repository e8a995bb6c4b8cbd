#pragma once

#include <QObject>
#include <chrono>
#include <limits>
#include <unordered_map>

#include "core/utils/scheduler.h"

class QTimer;

namespace lanmere {

// Wall-clock time and QTimer-backed timers on the calling thread's event loop. QTimer counts
// in int milliseconds (under 25 days), so a longer wait runs as a chain of hops.
class QTimerScheduler final : public QObject, public Scheduler
{
    Q_OBJECT
public:
    explicit QTimerScheduler(Duration longestHop = Duration(std::numeric_limits<int>::max()));
    ~QTimerScheduler() override;

    TimePoint now() const override;
    TimerId schedule(Duration delay, Callback callback) override;
    void cancel(TimerId id) override;
    bool isPending(TimerId id) const override;

private:
    struct Pending
    {
        QTimer *timer;
        std::chrono::steady_clock::time_point due;
    };

    void startHop(const Pending &pending) const;

    Duration m_longestHop;
    TimerId m_nextId = 1;
    std::unordered_map<TimerId, Pending> m_timers;
};

} // namespace lanmere
