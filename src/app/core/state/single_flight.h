#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QCoroTask>

namespace lanmere {

namespace detail {

// One run of shared work and the callers waiting for it. Shared by the run and its callers,
// so it outlives the SingleFlight that started it.
template<typename T>
struct Flight
{
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::optional<Value> value;
    std::exception_ptr error;
    bool done = false;
    std::vector<std::coroutine_handle<>> waiters;

    void finish()
    {
        done = true;
        for (std::coroutine_handle<> waiter : std::exchange(waiters, {}))
            waiter.resume();
    }
};

template<typename T>
struct FlightAwaiter
{
    std::shared_ptr<Flight<T>> flight;

    bool await_ready() const noexcept { return flight->done; }
    void await_suspend(std::coroutine_handle<> waiter) { flight->waiters.push_back(waiter); }
    T await_resume()
    {
        if (flight->error)
            std::rethrow_exception(flight->error);
        if constexpr (!std::is_void_v<T>)
            return *flight->value;
    }
};

} // namespace detail

// Shared work that several callers await (a token refresh, a connect, a queue run): the first
// run() starts the work, callers arriving while it runs join it and get the same result, and
// a run() after it ended starts a new one. Destroying the SingleFlight mid-run is safe: the
// run goes on and still answers everyone who joined it.
template<typename T>
class SingleFlight
{
public:
    using Work = std::function<QCoro::Task<T>()>;

    SingleFlight() = default;
    SingleFlight(const SingleFlight &) = delete;
    SingleFlight &operator=(const SingleFlight &) = delete;

    // `work` is only called (and kept) when this call starts a new run.
    QCoro::Task<T> run(Work work)
    {
        std::shared_ptr<Flight> flight = m_current;
        if (!flight || flight->done) {
            flight = std::make_shared<Flight>();
            m_current = flight;
            drive(flight, std::move(work));
        }
        // Nothing of `this` is touched past this point: it may be gone when the run ends.
        // (Named: g++ 12 destroys an aggregate built in place in a co_await's expression twice,
        // and this one holds a shared_ptr.)
        detail::FlightAwaiter<T> joined{std::move(flight)};
        if constexpr (std::is_void_v<T>) {
            co_await joined;
        } else {
            T value = co_await joined;
            co_return value;
        }
    }

    bool isRunning() const { return m_current && !m_current->done; }

private:
    using Flight = detail::Flight<T>;

    // Runs detached: QCoro frees the frame when it ends.
    static QCoro::Task<> drive(std::shared_ptr<Flight> flight, Work work)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await work();
                flight->value.emplace();
            } else {
                flight->value.emplace(co_await work());
            }
        } catch (...) {
            flight->error = std::current_exception();
        }
        flight->finish();
    }

    std::shared_ptr<Flight> m_current;
};

} // namespace lanmere
