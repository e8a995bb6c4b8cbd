#pragma once

#include <QCoreApplication>
#include <QList>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/services/api/api_config.h"
#include "support/fake_backend.h"
#include "support/fake_platform.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

namespace lanmere::testing {

// The manual clock, with a log of every timer scheduled on it (when, and for how long), so
// a test can wait for a timer to be armed before it moves time.
class RecordingScheduler final : public Scheduler
{
public:
    struct Entry
    {
        std::chrono::milliseconds at; // since the start
        Duration delay;
    };

    RecordingScheduler() : m_start(m_clock.now()) { Scheduler::setGlobal(this); }
    ~RecordingScheduler() override { Scheduler::setGlobal(nullptr); }

    TimePoint now() const override { return m_clock.now(); }
    TimerId schedule(Duration delay, Callback callback) override
    {
        m_log.append({elapsed(), delay});
        return m_clock.schedule(delay, std::move(callback));
    }
    void cancel(TimerId id) override { m_clock.cancel(id); }
    bool isPending(TimerId id) const override { return m_clock.isPending(id); }

    void advance(Duration step) { m_clock.advance(step); }
    bool advanceUntil(const std::function<bool()> &done, Duration step, int steps = 400)
    {
        return m_clock.advanceUntil(done, step, steps);
    }
    std::chrono::milliseconds elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.now() - m_start);
    }
    // Start times of the timers of this length, in order.
    QList<qint64> scheduledAt(Duration delay) const
    {
        QList<qint64> at;
        for (const Entry &entry : m_log) {
            if (entry.delay == delay)
                at.append(entry.at.count());
        }
        return at;
    }
    int countOf(Duration delay) const { return int(scheduledAt(delay).size()); }

private:
    ManualScheduler m_clock;
    TimePoint m_start;
    QList<Entry> m_log;
};

// Virtual time, platform doubles and a fake backend that ApiConfig points at.
struct ApiFixture
{
    ApiFixture()
    {
        ApiConfig::resetForTesting();
        ApiConfig::updateServer(backend.baseUrl());
    }
    ~ApiFixture() { ApiConfig::resetForTesting(); }

    RecordingScheduler clock;
    FakePlatform platform;
    FakeBackend backend;
};

} // namespace lanmere::testing
