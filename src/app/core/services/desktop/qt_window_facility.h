#pragma once

#include <QPointer>

#include "core/services/desktop/window_facility.h"

class QWindow;

namespace lanmere {

// The host's top-level window through QWindow and QScreen. It is ready to show at once: the
// window exists before the service starts. Besides its own close, the end of the application
// (a desktop session ending) counts as closing, once.
class QtWindowFacility final : public WindowFacility
{
    Q_OBJECT
public:
    explicit QtWindowFacility(QWindow &window, QObject *parent = nullptr);

    QCoro::Task<> waitUntilReadyToShow(WindowOptions options) override;
    QSize size() const override;
    QPoint position() const override;
    bool isMaximized() const override;
    bool isVisible() const override;
    void setPosition(QPoint topLeft) override;
    void center() override;
    void maximize() override;
    void show() override;
    void hide() override;
    void focus() override;
    void close() override;
    std::optional<QList<QRect>> availableScreenAreas() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportClosing();

    QPointer<QWindow> m_window;
    bool m_closed = false;
};

} // namespace lanmere
