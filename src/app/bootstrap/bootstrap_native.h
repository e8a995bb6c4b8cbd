#pragma once

#include <QCoroTask>

#include <functional>

namespace lanmere {

class Scheduler;

// What start-up does, one entry per step, in the order bootstrapApp runs them. The desktop's
// steps come from desktopBootstrapSteps; tests put in their own.
struct BootstrapSteps
{
    // Opens the local store and sets it; it may run off this thread meanwhile.
    std::function<QCoro::Task<>()> openStore;
    std::function<QCoro::Task<>()> initializeWindow;
    std::function<QCoro::Task<>()> initializeToasts;
    // Runs `task` once, after the root view's first frame.
    std::function<void(std::function<void()> task)> afterFirstFrame;
    std::function<void()> initializeTray;
    std::function<void()> initializeHotkeys;
    std::function<QCoro::Task<>()> discoverServer;
    // Creates the container and loads the root view into it; false when the view cannot load.
    std::function<bool()> startRootView;
    std::function<void()> initializeOfflineQueue;
};

// Prepares the process and starts the root view: the store first, which opens while the
// window, the toasts and server discovery go on, and is set before the root view starts; then
// (after the first frame) the tray and the hotkeys, which are independent of each other;
// server discovery before any screen exists, so the root view starts on the chosen node; the
// offline queue 500 ms after the root view. A failing step is passed over (every step is a
// platform service the client can run without), except the root view: false when it cannot
// load, and then nothing more is started.
QCoro::Task<bool> bootstrapApp(BootstrapSteps steps, Scheduler &scheduler);

} // namespace lanmere
