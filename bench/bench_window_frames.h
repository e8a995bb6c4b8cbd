#pragma once

#include <array>
#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QAbstractItemModel>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace lanmere::bench {

// The first frame that shows what changed after it was made: done once a frame synchronised
// since then has been swapped. A frame still on its way from before is not counted, and one
// already on its way since is not asked for twice. Where no frame is swapped within a second
// (offscreen, a window with nothing changed), a grab stands for the frame and wait() says so.
class NextFrame
{
public:
    explicit NextFrame(QQuickWindow &window) : m_window(window)
    {
        m_connections = {
            QObject::connect(
                &window, &QQuickWindow::afterSynchronizing, &window, [this] { m_synced = true; }, Qt::DirectConnection),
            QObject::connect(
                &window, &QQuickWindow::frameSwapped, &window, [this] { m_swapped = m_synced.load(); },
                Qt::DirectConnection),
        };
    }
    ~NextFrame()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }

    // False when the frame was not swapped but timed out and grabbed: its time is the time-out's.
    bool wait()
    {
        if (!m_synced)
            m_window.requestUpdate();
        QElapsedTimer waited;
        waited.start();
        while (!m_swapped && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (m_swapped)
            return true;
        m_window.grabWindow();
        return false;
    }

private:
    QQuickWindow &m_window;
    std::atomic<bool> m_synced = false; // set on the render thread
    std::atomic<bool> m_swapped = false;
    std::array<QMetaObject::Connection, 2> m_connections;
};

inline void drawFrame(QQuickWindow &window)
{
    NextFrame frame(window);
    frame.wait();
}

// Returns once 20 ms pass without a frame starting or ending, so that no frame asked for
// earlier is still on its way when a timed step begins.
inline void waitForIdleRenderer(QQuickWindow &window)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::atomic<bool> busy = false;
        const auto mark = [&busy] { busy = true; };
        const QMetaObject::Connection started =
            QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, mark, Qt::DirectConnection);
        const QMetaObject::Connection ended =
            QObject::connect(&window, &QQuickWindow::frameSwapped, &window, mark, Qt::DirectConnection);
        QElapsedTimer quiet;
        quiet.start();
        while (quiet.elapsed() < 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(started);
        QObject::disconnect(ended);
        if (!busy)
            return;
    }
}

// A new list view from `component` over `model`, filling the window, drawn once.
inline std::unique_ptr<QQuickItem> showListView(QQmlComponent &component, QQuickWindow &window, QAbstractItemModel *model)
{
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem *>(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject *>(model)}})));
    if (!view)
        qFatal("%s", qPrintable(component.errorString()));
    view->setParentItem(window.contentItem());
    view->setSize(window.size());
    drawFrame(window);
    return view;
}

} // namespace lanmere::bench
