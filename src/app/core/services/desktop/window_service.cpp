/*
 * Restores, shows and remembers the placement of one attached window. Initialization reads the
 * stored size and position, hands them to the window as options, waits until it can be shown, then
 * places it and starts listening to its signals. Moves and resizes share one delayed save, while
 * closing saves at once. The window must be attached before initialization; attaching another
 * drops the listener, both timers and the claim of a ready step still waiting.
 */
#include "core/services/desktop/window_service.h"

#include <QPointer>

#include <cmath>
#include <optional>

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/desktop/cached_display_name.h"
#include "core/services/desktop/window_facility.h"

namespace lanmere {

namespace {

const QString kWidthKey = QStringLiteral("window_width");
const QString kHeightKey = QStringLiteral("window_height");
const QString kXKey = QStringLiteral("window_x");
const QString kYKey = QStringLiteral("window_y");
const QString kMaximizedKey = QStringLiteral("window_maximized");
const QString kSidebarWidthKey = QStringLiteral("sidebar_width");

// Farther than any display reaches: only a hand-edited file holds such a value.
constexpr double kLargestPlausible = 1e6;

// "nan", "inf" or an absurd number (a hand-edited file) counts as absent.
std::optional<double> finiteDouble(const Preferences &preferences, const QString &key)
{
    // Both signs are bounded, so -1000000 is accepted and -1000001 is not. The bound also keeps
    // the later conversion to int in range.
    const std::optional<double> value = preferences.getDouble(key);
    return value && std::isfinite(*value) && std::abs(*value) <= kLargestPlausible ? value : std::nullopt;
}

} // namespace

// The position counts only when both coordinates are present; one alone is treated as none.
struct WindowService::Placement
{
    std::optional<double> x;
    std::optional<double> y;
    bool maximized = false;
};

WindowService &WindowService::instance()
{
    static WindowService service(Platform::preferences(), Scheduler::global());
    return service;
}

WindowService::WindowService(Preferences &preferences, Scheduler &scheduler)
    : m_preferences(preferences)
    , m_saveTimer(scheduler)
    , m_showFallback(scheduler)
{
}

WindowService::~WindowService()
{
    // Detaching cancels the timers and drops the connections, whose callbacks all capture this
    // service.
    attachWindow(nullptr);
}

void WindowService::attachWindow(WindowFacility *window)
{
    // The listener is dropped before the pointer changes, so the previous window can no longer
    // trigger a save that would read the new one.
    m_listener.reset();
    m_window = window;
    ++m_generation;
    m_saveTimer.cancel();
    m_showFallback.cancel();
}

QCoro::Task<> WindowService::initialize()
{
    // The second flag covers the time spent waiting for the window, when a repeated call would
    // otherwise place it twice.
    if (m_isInitialized || m_isInitializing || !m_window)
        co_return;
    m_isInitializing = true;
    const double width = finiteDouble(m_preferences, kWidthKey).value_or(kDefaultWidth);
    const double height = finiteDouble(m_preferences, kHeightKey).value_or(kDefaultHeight);
    Placement placement{finiteDouble(m_preferences, kXKey), finiteDouble(m_preferences, kYKey),
                        m_preferences.getBool(kMaximizedKey).value_or(false)};
    WindowOptions options;
    // Stored values are doubles and are rounded to whole pixels, so 1200.4 becomes 1200. With
    // nothing stored the size is 1200 by 800.
    options.size = QSize(int(std::lround(width)), int(std::lround(height)));
    options.centered = !placement.x || !placement.y;
    options.minimumSize = QSize(kMinimumWidth, kMinimumHeight);
    options.title = cachedDisplayName(m_preferences);

    m_shown = false;
    // Started before the wait, since the window may never report ready. It centres the window
    // instead of using the stored position, and a window that has gone by then is left alone.
    m_showFallback.start(kShowFallback, [this] {
        if (m_shown || !m_window)
            return;
        m_shown = true;
        m_window->center();
        m_window->show();
        m_window->focus();
    });

    // Both are captured before the wait because each catches a different change: the guarded
    // pointer turns null when the window is destroyed, and the generation differs when another one
    // was attached, even if the old one still exists.
    const int generation = m_generation;
    const QPointer<WindowFacility> window(m_window);
    QCoro::Task<> ready = m_window->waitUntilReadyToShow(std::move(options));
    co_await ready;
    // The instance lives for the process; only the window may have changed meanwhile.
    m_isInitializing = false;
    if (!window || generation != m_generation)
        co_return;
    m_shown = true;
    m_showFallback.cancel();
    showPlaced(placement);

    // Connected only after the window has been placed, so signals emitted during the placing
    // itself do not schedule a save.
    if (!m_listener) {
        m_listener = std::make_unique<QObject>();
        QObject::connect(m_window, &WindowFacility::moved, m_listener.get(), [this] { onWindowMoved(); });
        QObject::connect(m_window, &WindowFacility::resized, m_listener.get(), [this] { onWindowResized(); });
        QObject::connect(m_window, &WindowFacility::closing, m_listener.get(), [this] { onWindowClose(); });
    }
    m_isInitialized = true;
}

void WindowService::showPlaced(const Placement &placement)
{
    // Without a full position there is nothing to do here, as the options already asked for a
    // centred window. A position that is on no display any more, such as one on an unplugged
    // monitor, is replaced by centring.
    if (placement.x && placement.y) {
        if (isPositionOnScreen(*placement.x, *placement.y))
            m_window->setPosition(QPoint(int(std::lround(*placement.x)), int(std::lround(*placement.y))));
        else
            m_window->center();
    }
    if (placement.maximized)
        m_window->maximize();
    m_window->show();
    m_window->focus();
}

bool WindowService::isPositionOnScreen(double x, double y) const
{
    // When the displays cannot be listed the position counts as off screen, so the window is
    // centred rather than risked out of sight.
    const std::optional<QList<QRect>> areas = m_window->availableScreenAreas();
    if (!areas)
        return false;
    for (const QRect &area : *areas) {
        // Only the top left corner is tested. For an area from 0,0 of 1920 by 1080, x may run from
        // -50 up to but not including 1920: the tolerance applies to the left and top edges only.
        // Width is added by hand because QRect::right() is one less than left plus width.
        if (x >= area.left() - kOnScreenTolerance && y >= area.top() - kOnScreenTolerance
            && x < area.left() + area.width() && y < area.top() + area.height())
            return true;
    }
    return false;
}

void WindowService::minimizeToTray()
{
    if (!m_window)
        return;
    m_window->hide();
    m_isMinimizedToTray = true;
}

void WindowService::restoreFromTray()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->focus();
    m_isMinimizedToTray = false;
}

void WindowService::close()
{
    if (!m_window)
        return;
    // Saved while the window is surely still there to be asked. The closing signal may save once
    // more, which writes the same kind of values again.
    saveWindowState();
    m_window->close();
}

double WindowService::getSidebarWidth() const
{
    return finiteDouble(m_preferences, kSidebarWidthKey).value_or(kDefaultSidebarWidth);
}

void WindowService::saveSidebarWidth(double width)
{
    // The same bounds as in reading, so a value that would later be ignored is never stored and
    // the previous width stays.
    if (std::isfinite(width) && std::abs(width) <= kLargestPlausible)
        m_preferences.setDouble(kSidebarWidthKey, width);
}

void WindowService::onWindowMoved()
{
    // Moves and resizes share this timer, so a drag that produces many events ends in one save,
    // 500 ms after the last of them.
    m_saveTimer.start(kSaveDelay, [this] { saveWindowState(); });
}

void WindowService::onWindowResized()
{
    m_saveTimer.start(kSaveDelay, [this] { saveWindowState(); });
}

void WindowService::onWindowClose()
{
    // The save below covers whatever the pending one would have written, and a later one might
    // find the window gone.
    m_saveTimer.cancel();
    saveWindowState();
}

void WindowService::saveWindowState()
{
    if (!m_window)
        return;
    // A maximized window's own size and position are not stored, so the last normal ones survive.
    // The next start places the window with those first and then maximizes it.
    const bool maximized = m_window->isMaximized();
    if (!maximized) {
        const QSize size = m_window->size();
        const QPoint position = m_window->position();
        m_preferences.setDouble(kWidthKey, size.width());
        m_preferences.setDouble(kHeightKey, size.height());
        m_preferences.setDouble(kXKey, position.x());
        m_preferences.setDouble(kYKey, position.y());
    }
    m_preferences.setBool(kMaximizedKey, maximized); // a failed write keeps the previous placement
}

} // namespace lanmere
