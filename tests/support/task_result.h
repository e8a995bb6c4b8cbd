#pragma once

#include <QCoroTask>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

namespace lanmere::testing {

// Starts a task and keeps its result once it is there, so a test can move virtual time or
// start other calls while it runs: QTRY_VERIFY(result->has_value()).
template <typename T>
std::shared_ptr<std::optional<T>> started(QCoro::Task<T> task)
{
    auto result = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> into) -> QCoro::Task<> {
        *into = co_await running;
    }(std::move(task), result);
    return result;
}

// started() for a task without a result: holds true once it ended.
inline std::shared_ptr<std::optional<bool>> started(QCoro::Task<> task)
{
    auto ended = std::make_shared<std::optional<bool>>();
    [](QCoro::Task<> running, std::shared_ptr<std::optional<bool>> into) -> QCoro::Task<> {
        co_await running;
        *into = true;
    }(std::move(task), ended);
    return ended;
}

// A guard against a hung task, not a time budget: key derivation under ASan on a loaded machine
// (parallel suites, two cores) has taken over 10 s.
inline constexpr int kTaskHangMs = 60'000;

// Runs a task to its end on the real event loop (network), with virtual time standing; one
// still running after kTaskHangMs stops the test run.
template <typename T>
T finished(QCoro::Task<T> task)
{
    const auto result = started(std::move(task));
    if (!QTest::qWaitFor([&] { return result->has_value(); }, kTaskHangMs))
        qFatal("task did not finish");
    return std::move(**result);
}

inline void finished(QCoro::Task<> task)
{
    const auto ended = started(std::move(task));
    if (!QTest::qWaitFor([&] { return ended->has_value(); }, kTaskHangMs))
        qFatal("task did not finish");
}

} // namespace lanmere::testing
