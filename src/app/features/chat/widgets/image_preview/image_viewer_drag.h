#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/utils/scheduler.h"

namespace lanmere {

// The vertical drag that dismisses a picture viewer. The message viewer shrinks the picture to
// 70 % and lightens its black to half over 300 px, and a drag too short to close springs back
// over 200 ms (ease-out cubic); the downloaded-file viewer shrinks to half over 250 px and
// snaps back at once. A release past 100 px, or faster than 500 px/s, closes either. The
// spring runs on the client's scheduler.
class ImageViewerDrag : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool springBack READ springBack WRITE setSpringBack NOTIFY springBackChanged)
    Q_PROPERTY(bool fades READ fades WRITE setFades NOTIFY springBackChanged)
    Q_PROPERTY(double dragOffset READ dragOffset NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double backgroundOpacity READ backgroundOpacity NOTIFY changed)
    Q_PROPERTY(bool dragging READ dragging NOTIFY changed)
public:
    static constexpr double kCloseDistance = 100;
    static constexpr double kCloseSpeed = 500;
    static constexpr Scheduler::Duration kSpringDuration{200};
    static constexpr Scheduler::Duration kFrame{16};

    explicit ImageViewerDrag(QObject *parent = nullptr);

    // The message viewer's picture scale and background factor at an offset.
    static double springScale(double offset);
    static double springBackground(double offset);
    // The downloaded-file viewer's picture scale at an offset.
    static double snapScale(double offset);
    // The profiles' viewer's background factor at an offset.
    static double fadeBackground(double offset);
    static bool closes(double offset, double velocity);
    // The ease-out cubic curve, 0 to 1.
    static double easeOutCubic(double t);

    bool springBack() const { return m_springBack; }
    void setSpringBack(bool springBack);
    bool fades() const { return m_fades; }
    void setFades(bool fades);
    double dragOffset() const { return m_offset; }
    double scale() const;
    double backgroundOpacity() const;
    bool dragging() const { return m_dragging; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void update(double deltaY);
    // Pixels per second, positive downwards.
    Q_INVOKABLE void end(double velocityY);

Q_SIGNALS:
    void springBackChanged();
    void changed();
    void closeRequested();

private:
    void setOffset(double offset);
    void stepSpring();

    bool m_springBack = true;
    bool m_fades = false;
    double m_offset = 0;
    bool m_dragging = false;
    double m_springFrom = 0;
    Scheduler::TimePoint m_springStart;
    SingleTimer m_frame;
};

} // namespace lanmere
