#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// How much of an item shows: the fraction of its area inside its window and inside every
// clipping item and flickable around it (0 while it or its window is hidden). Follows moves,
// resizes and scrolls of the item and everything it sits in, without polling.
class VisibilityTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(qreal visibleFraction READ visibleFraction NOTIFY visibleFractionChanged)
public:
    using QObject::QObject;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *target);
    qreal visibleFraction() const { return m_fraction; }

    // The fraction for one item as it is laid out now.
    static qreal measure(const QQuickItem *item);

signals:
    void targetChanged();
    void visibleFractionChanged();

private:
    void watchChain();
    void update();

    QPointer<QQuickItem> m_target;
    QList<QMetaObject::Connection> m_watches;
    qreal m_fraction = 0;
};

} // namespace lanmere
