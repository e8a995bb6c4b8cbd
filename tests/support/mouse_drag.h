#pragma once

#include <QPoint>
#include <QQuickWindow>
#include <QTest>

namespace lanmere::testing {

// A drag as a mouse gives it: pressed at `from`, moved by `by` in `steps` even steps. The
// button stays down, so the test can look at the view mid-drag before release().
class MouseDrag
{
public:
    MouseDrag(QQuickWindow &window, QPoint from) : m_window(window), m_at(from)
    {
        QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, m_at);
    }
    ~MouseDrag()
    {
        if (!m_released)
            release();
    }
    MouseDrag(const MouseDrag &) = delete;
    MouseDrag &operator=(const MouseDrag &) = delete;

    MouseDrag &by(QPoint delta, int steps = 12)
    {
        const QPoint start = m_at;
        for (int step = 1; step <= steps; ++step) {
            m_at = start + delta * step / steps;
            QTest::mouseMove(&m_window, m_at);
        }
        return *this;
    }
    void release()
    {
        m_released = true;
        QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, m_at);
    }

private:
    QQuickWindow &m_window;
    QPoint m_at;
    bool m_released = false;
};

} // namespace lanmere::testing
