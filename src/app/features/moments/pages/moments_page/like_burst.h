#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/utils/scheduler.h"

namespace lanmere {

// A card's like burst: on for 800 ms of the scheduler's time from a like, and its heart's
// scale and opacity along the 400 ms spring. Destroyed with its card, it switches nothing off.
class LikeBurst : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int springMs READ springMs CONSTANT)
public:
    static constexpr Scheduler::Duration kShownFor{800};
    static constexpr int kSpringMs = 400;

    explicit LikeBurst(QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    static int springMs() { return kSpringMs; }
    Q_INVOKABLE void play();

    // The heart's scale and opacity at linear progress p (0 … 1) of the spring.
    Q_INVOKABLE static qreal scaleAt(qreal progress);
    Q_INVOKABLE static qreal opacityAt(qreal progress);

Q_SIGNALS:
    void shownChanged();

private:
    void setShown(bool shown);

    bool m_shown = false;
    SingleTimer m_off;
};

} // namespace lanmere
