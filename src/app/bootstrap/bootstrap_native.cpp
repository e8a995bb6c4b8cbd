#include "bootstrap/bootstrap_native.h"

#include <QDebug>

#include <exception>

#include "core/utils/scheduler.h"

namespace lanmere {

namespace {

constexpr Scheduler::Duration kOfflineQueueDelay{500};

void runIgnoringFailure(const char *step, const std::function<void()> &run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qDebug("Start-up: %s failed (%s); starting without it", step, error.what());
    } catch (...) {
        qDebug("Start-up: %s failed; starting without it", step);
    }
}

QCoro::Task<> awaitIgnoringFailure(const char *step, std::function<QCoro::Task<>()> run)
{
    try {
        co_await run();
    } catch (const std::exception &error) {
        qDebug("Start-up: %s failed (%s); starting without it", step, error.what());
    } catch (...) {
        qDebug("Start-up: %s failed; starting without it", step);
    }
}

} // namespace

QCoro::Task<bool> bootstrapApp(BootstrapSteps steps, Scheduler &scheduler)
{
    // Awaited only before the root view, the first thing that reads the store.
    QCoro::Task<> store = awaitIgnoringFailure("the store", steps.openStore);
    QCoro::Task<> window = awaitIgnoringFailure("the window", steps.initializeWindow);
    co_await window;
    QCoro::Task<> toasts = awaitIgnoringFailure("toasts", steps.initializeToasts);
    co_await toasts;

    std::function<void()> desktopPresence = [tray = steps.initializeTray, hotkeys = steps.initializeHotkeys] {
        // Independent: the client runs without whichever fails.
        runIgnoringFailure("the tray", tray);
        runIgnoringFailure("hotkeys", hotkeys);
    };
    runIgnoringFailure("the after-first-frame task", [&] { steps.afterFirstFrame(std::move(desktopPresence)); });

    QCoro::Task<> discovery = awaitIgnoringFailure("server discovery", steps.discoverServer);
    co_await discovery;
    co_await store;

    if (!steps.startRootView())
        co_return false;
    scheduler.schedule(kOfflineQueueDelay, [queue = steps.initializeOfflineQueue] {
        runIgnoringFailure("the offline queue", queue);
    });
    co_return true;
}

} // namespace lanmere
