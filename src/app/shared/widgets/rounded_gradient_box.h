#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A rounded box filled with evenly spread colour stops diagonally from the top-left corner,
// over an optional backdrop colour, with an optional border; or only a vertical band of it
// with the stops running top to bottom (a card's sheen), cut to the box's rounded corners.
// Painted, as the software renderer has no masks.
class RoundedGradientBox : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Any list of what reads as a colour: views hand over typed lists, script arrays and lists
    // kept in untyped properties, and the interpreter turns only the first into a list of colours.
    Q_PROPERTY(QVariant colors READ colorValues WRITE setColorValues NOTIFY changed)
    Q_PROPERTY(QColor backdrop READ backdrop WRITE setBackdrop NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)
    // With a width above 0 only this band is filled (the stops then run top to bottom).
    Q_PROPERTY(qreal bandLeft READ bandLeft WRITE setBandLeft NOTIFY changed)
    Q_PROPERTY(qreal bandWidth READ bandWidth WRITE setBandWidth NOTIFY changed)
public:
    explicit RoundedGradientBox(QQuickItem *parent = nullptr);

    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    QVariant colorValues() const { return QVariant::fromValue(m_colors); }
    void setColorValues(const QVariant &values);
    QColor backdrop() const { return m_backdrop; }
    void setBackdrop(const QColor &colour);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &colour);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal bandLeft() const { return m_bandLeft; }
    void setBandLeft(qreal left);
    qreal bandWidth() const { return m_bandWidth; }
    void setBandWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    template<typename T>
    void assign(T &field, const T &value);

    QList<QColor> m_colors;
    QColor m_backdrop = Qt::transparent;
    qreal m_radius = 0;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_bandLeft = 0;
    qreal m_bandWidth = 0;
};

} // namespace lanmere
