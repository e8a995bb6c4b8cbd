#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>

namespace lanmere {

// The one source of time for the client. Every delay, throttle, back-off and time-out goes
// through a Scheduler so tests can run timing rules on virtual time instead of sleeping.
class Scheduler
{
public:
    using TimePoint = std::chrono::sys_time<std::chrono::microseconds>;
    using Duration = std::chrono::milliseconds;
    using TimerId = std::uint64_t;
    using Callback = std::function<void()>;

    virtual ~Scheduler() = default;

    virtual TimePoint now() const = 0;

    // Runs `callback` once, `delay` from now (a negative delay counts as zero). Callbacks run
    // on the event loop, never inside schedule(). The id is never 0.
    virtual TimerId schedule(Duration delay, Callback callback) = 0;
    // Cancelling an unknown, fired or already cancelled id does nothing.
    virtual void cancel(TimerId id) = 0;
    virtual bool isPending(TimerId id) const = 0;

    std::int64_t nowMs() const;

    // The scheduler of the running process; tests may install their own.
    static Scheduler &global();
    static void setGlobal(Scheduler *scheduler); // nullptr restores the real one
};

// A field that holds at most one pending timer: starting it again replaces the previous
// one, and destroying it cancels it.
class SingleTimer
{
public:
    explicit SingleTimer(Scheduler &scheduler = Scheduler::global()) : m_scheduler(&scheduler) {}
    ~SingleTimer() { cancel(); }
    SingleTimer(const SingleTimer &) = delete;
    SingleTimer &operator=(const SingleTimer &) = delete;

    void start(Scheduler::Duration delay, Scheduler::Callback callback);
    void cancel();
    bool isActive() const;

private:
    Scheduler *m_scheduler;
    Scheduler::TimerId m_id = 0;
};

// `co_await sleepFor(scheduler, 500ms)` inside a QCoro task.
class SleepAwaiter
{
public:
    SleepAwaiter(Scheduler &scheduler, Scheduler::Duration delay) : m_scheduler(scheduler), m_delay(delay) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_scheduler.schedule(m_delay, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Scheduler &m_scheduler;
    Scheduler::Duration m_delay;
};

inline SleepAwaiter sleepFor(Scheduler &scheduler, Scheduler::Duration delay)
{
    return SleepAwaiter(scheduler, delay);
}

} // namespace lanmere
