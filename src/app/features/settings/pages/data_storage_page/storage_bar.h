#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A bar split left to right into coloured parts by weight, its ends rounded as one piece
// (a part too thin for a corner is cut by the rounding, not drawn round itself).
class StorageBar : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Each {color, weight}; parts of no weight take no room.
    Q_PROPERTY(QVariantList segments READ segments WRITE setSegments NOTIFY segmentsChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
public:
    explicit StorageBar(QQuickItem *parent = nullptr);

    QVariantList segments() const { return m_segments; }
    void setSegments(const QVariantList &segments);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void segmentsChanged();
    void radiusChanged();

private:
    QVariantList m_segments;
    qreal m_radius = 0;
};

} // namespace lanmere
