#pragma once

#include <QObject>
#include <unordered_map>

#include "core/utils/scheduler.h"

class QTimer;

namespace lanmere {

// Wall-clock time and QTimer-backed timers on the calling thread's event loop.
class QTimerScheduler final : public QObject, public Scheduler
{
    Q_OBJECT
public:
    QTimerScheduler();
    ~QTimerScheduler() override;

    TimePoint now() const override;
    TimerId schedule(Duration delay, Callback callback) override;
    void cancel(TimerId id) override;
    bool isPending(TimerId id) const override;

private:
    TimerId m_nextId = 1;
    std::unordered_map<TimerId, QTimer *> m_timers;
};

} // namespace lanmere
