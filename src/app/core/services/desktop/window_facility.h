#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace lanmere {

// What the window is given before it is first shown. Sizes are logical pixels; the title
// bar is always the system's own.
struct WindowOptions
{
    QSize size;
    bool centered = false;
    QSize minimumSize;
    bool skipTaskbar = false;
    QString title;
};

// The client's one top-level window as the platform's window manager sees it. Events arrive
// on the event loop as signals.
class WindowFacility : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Applies the options, then completes once the window can be shown (possibly never).
    virtual QCoro::Task<> waitUntilReadyToShow(WindowOptions options) = 0;

    virtual QSize size() const = 0;
    virtual QPoint position() const = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isVisible() const = 0;
    virtual void setPosition(QPoint topLeft) = 0;
    // On the display the window is on, else the primary one.
    virtual void center() = 0;
    virtual void maximize() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    virtual void close() = 0;

    // The visible area of every display; nothing when they cannot be listed.
    virtual std::optional<QList<QRect>> availableScreenAreas() const = 0;

Q_SIGNALS:
    void moved();
    void resized();
    // The window is closing (or the application ends without closing it): the last moment
    // its placement can be read.
    void closing();
};

} // namespace lanmere
