#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QCoroTask>

#include "core/services/api/one_shot.h"
#include "core/utils/scheduler.h"

namespace lanmere {

// Waits for `task` at most `limit` on `scheduler`: its result, or nothing at the limit. The
// task is not cancelled at the limit; it runs on and its result is dropped. The task must not
// throw. The scheduler must outlive the wait.
template <typename T>
QCoro::Task<std::optional<T>> withDeadline(QCoro::Task<T> task, Scheduler::Duration limit,
                                           Scheduler &scheduler = Scheduler::global())
{
    auto outcome = OneShot<std::optional<T>>::create();
    const Scheduler::TimerId timer = scheduler.schedule(limit, [outcome] { outcome->complete(std::nullopt); });
    [](QCoro::Task<T> running, std::shared_ptr<OneShot<std::optional<T>>> into) -> QCoro::Task<> {
        T value = co_await running;
        into->complete(std::move(value));
    }(std::move(task), outcome);
    std::optional<T> result = co_await *outcome;
    scheduler.cancel(timer);
    co_return result;
}

// Waits for `shot` at most `limit`: true when it completed in time.
template <typename T>
QCoro::Task<bool> waitAtMost(std::shared_ptr<OneShot<T>> shot, Scheduler::Duration limit,
                             Scheduler &scheduler = Scheduler::global())
{
    auto outcome = OneShot<bool>::create();
    const Scheduler::TimerId timer = scheduler.schedule(limit, [outcome] { outcome->complete(false); });
    [](std::shared_ptr<OneShot<T>> awaited, std::shared_ptr<OneShot<bool>> into) -> QCoro::Task<> {
        co_await *awaited;
        into->complete(true);
    }(std::move(shot), outcome);
    const bool completed = co_await *outcome;
    scheduler.cancel(timer);
    co_return completed;
}

} // namespace lanmere
