#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lanmere {

// A value that arrives once and that any number of coroutines may wait for: the shared
// awaitable behind single-flight work (one token refresh, one transfer for identical GETs).
// Waiters resume inside complete(), in the order they started waiting, each with a copy.
// Whoever completes it or waits on it must hold the shared pointer while doing so.
template <typename T>
class OneShot
{
public:
    static std::shared_ptr<OneShot> create() { return std::make_shared<OneShot>(); }

    bool isDone() const { return m_value.has_value(); }

    // The first completion wins; later ones are ignored.
    void complete(T value)
    {
        if (m_value)
            return;
        m_value = std::move(value);
        const auto waiters = std::exchange(m_waiters, {});
        for (const auto handle : waiters)
            handle.resume();
    }

    auto operator co_await() noexcept
    {
        struct Awaiter
        {
            OneShot &shot;
            bool await_ready() const noexcept { return shot.m_value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) { shot.m_waiters.push_back(handle); }
            T await_resume() const { return *shot.m_value; }
        };
        return Awaiter{*this};
    }

private:
    std::optional<T> m_value;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace lanmere
