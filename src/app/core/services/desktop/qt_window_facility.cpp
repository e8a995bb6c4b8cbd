/*
 * Drives one QWindow and reports its moves, size changes and closing as signals. Commands go
 * straight to the window and do nothing once m_window is null. Closing can be noticed in two ways,
 * by the window's Close event or by the application quitting, and both lead to reportClosing(),
 * which emits once.
 */
#include "core/services/desktop/qt_window_facility.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QWindow>
#include <QScreen>

namespace lanmere {

QtWindowFacility::QtWindowFacility(QWindow &window, QObject *parent)
    : WindowFacility(parent)
    , m_window(&window)
{
    connect(&window, &QWindow::xChanged, this, &WindowFacility::moved);
    // Qt reports x and y separately, so a diagonal move emits moved twice; width and height behave
    // alike.
    connect(&window, &QWindow::yChanged, this, &WindowFacility::moved);
    connect(&window, &QWindow::widthChanged, this, &WindowFacility::resized);
    connect(&window, &QWindow::heightChanged, this, &WindowFacility::resized);
    window.installEventFilter(this);
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &QtWindowFacility::reportClosing);
}

QCoro::Task<> QtWindowFacility::waitUntilReadyToShow(WindowOptions options)
{
    if (!m_window)
        co_return;
    m_window->setTitle(options.title);
    m_window->setMinimumSize(options.minimumSize);
    // Each dimension is raised to the minimum: 300x800 with a minimum of 400x600 becomes 400x800.
    m_window->resize(options.size.expandedTo(options.minimumSize));
    if (options.skipTaskbar)
        m_window->setFlag(Qt::Tool);
    // Comes after the resize, because center() works from the window's current size.
    if (options.centered)
        center();
    co_return;
}

QSize QtWindowFacility::size() const
{
    return m_window ? m_window->size() : QSize();
}

QPoint QtWindowFacility::position() const
{
    return m_window ? m_window->position() : QPoint();
}

bool QtWindowFacility::isMaximized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

bool QtWindowFacility::isVisible() const
{
    // A minimized window counts as not visible, although QWindow itself may still call it visible.
    return m_window && m_window->isVisible() && !m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void QtWindowFacility::setPosition(QPoint topLeft)
{
    if (m_window)
        m_window->setPosition(topLeft);
}

void QtWindowFacility::center()
{
    if (!m_window)
        return;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = m_window->size();
    // For an 800x600 window in a 1920x1040 area at the origin, the centre is (959, 519) and the
    // top left becomes (559, 219).
    m_window->setPosition(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void QtWindowFacility::maximize()
{
    // Kept while hidden; show() then brings the window up maximized.
    if (m_window)
        m_window->setWindowStates((m_window->windowStates() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void QtWindowFacility::show()
{
    if (!m_window)
        return;
    // Clears just the minimized flag, so a maximized window comes back maximized.
    m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    m_window->show();
}

void QtWindowFacility::hide()
{
    if (m_window)
        m_window->hide();
}

void QtWindowFacility::focus()
{
    if (!m_window)
        return;
    // Raising changes the stacking order; keyboard focus has to be requested separately, and the
    // system may refuse it.
    m_window->raise();
    m_window->requestActivate();
}

void QtWindowFacility::close()
{
    if (!m_window)
        return;
    m_window->close();
    // A window hidden in the tray closes without ending the application by itself.
    QCoreApplication::quit();
}

std::optional<QList<QRect>> QtWindowFacility::availableScreenAreas() const
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

bool QtWindowFacility::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close)
        reportClosing();
    // The event is passed on rather than consumed, so the window still closes.
    return WindowFacility::eventFilter(watched, event);
}

void QtWindowFacility::reportClosing()
{
    // close() can trigger both the Close event and aboutToQuit; the flag lets the first one
    // through.
    if (m_closed)
        return;
    m_closed = true;
    Q_EMIT closing();
}

} // namespace lanmere
