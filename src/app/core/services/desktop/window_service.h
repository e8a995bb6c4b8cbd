#pragma once

#include <QPointer>
#include <QCoroTask>

#include <memory>

#include "core/utils/scheduler.h"

namespace lanmere {

class Preferences;
class WindowFacility;

// The client's top-level window on the application's side: its remembered size and place at
// start-up (shown centred after 5 s if the window never reports ready), the placement saved
// 500 ms after the last move or resize and again at close, hiding to and showing from the
// tray, and the home shell's sidebar width.
class WindowService
{
public:
    static constexpr double kDefaultWidth = 1200;
    static constexpr double kDefaultHeight = 800;
    static constexpr double kDefaultSidebarWidth = 320;
    static constexpr int kMinimumWidth = 800;
    static constexpr int kMinimumHeight = 600;
    static constexpr int kOnScreenTolerance = 50;
    static constexpr Scheduler::Duration kShowFallback{5000};
    static constexpr Scheduler::Duration kSaveDelay{500};

    // The process's one instance; it has no window until the host attaches one.
    static WindowService &instance();

    // The preferences and the scheduler must outlive the service.
    WindowService(Preferences &preferences, Scheduler &scheduler);
    ~WindowService();
    WindowService(const WindowService &) = delete;
    WindowService &operator=(const WindowService &) = delete;

    // The window the service works on, set by the host before `initialize`. Without one (or
    // once it is gone) every call does nothing.
    void attachWindow(WindowFacility *window);

    // Places and shows the window; does nothing on a second call.
    QCoro::Task<> initialize();
    bool isInitialized() const { return m_isInitialized; }

    bool isMinimizedToTray() const { return m_isMinimizedToTray; }
    void minimizeToTray();
    void restoreFromTray();
    // Saves the placement, then closes the window (which ends the application).
    void close();

    double getSidebarWidth() const;
    void saveSidebarWidth(double width);

private:
    struct Placement;
    void showPlaced(const Placement &placement);
    bool isPositionOnScreen(double x, double y) const;
    void onWindowMoved();
    void onWindowResized();
    void onWindowClose();
    void saveWindowState();

    Preferences &m_preferences;
    QPointer<WindowFacility> m_window;
    SingleTimer m_saveTimer;
    SingleTimer m_showFallback;
    bool m_isInitialized = false;
    bool m_isInitializing = false;
    bool m_isMinimizedToTray = false;
    // The context of the service's connections to the window: gone with it, they are gone.
    std::unique_ptr<QObject> m_listener;
    // Set when the window was shown by the fallback or the ready step, so the other yields.
    bool m_shown = false;
    // Bumped by every attachWindow, so a ready step of an earlier window does nothing.
    int m_generation = 0;
};

} // namespace lanmere
