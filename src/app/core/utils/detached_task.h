#pragma once

#include <QCoroTask>

namespace lanmere {

namespace detail {
template <typename T>
QCoro::Task<> awaitAndDrop(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        // Nothing a task started this way could report to: it ends here, silently.
    }
}
} // namespace detail

// Starts work that nobody awaits. Whatever it throws ends with it, so nothing reaches the
// event loop.
template <typename T>
void startDetached(QCoro::Task<T> task)
{
    detail::awaitAndDrop(std::move(task));
}

} // namespace lanmere
