#pragma once

#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The rosette of an official account: a six-pointed star under a turning sweep gradient with
// three sparkles going round. Painted again only when `t` (0..1 of the 3 s cycle) changes.
class OfficialBadgePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal t READ t WRITE setT NOTIFY tChanged)
public:
    struct Sparkle
    {
        QPointF centre;
        qreal radius = 0;
        bool drawn = false;
    };

    explicit OfficialBadgePainter(QQuickItem *parent = nullptr);

    qreal t() const { return m_t; }
    void setT(qreal t);

    // The three sparkles of a badge `size` wide at `t`, centres relative to the box.
    static QList<Sparkle> sparkles(qreal size, qreal t);

    void paint(QPainter *painter) override;

signals:
    void tChanged();

private:
    qreal m_t = 0;
};

} // namespace lanmere
