#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// A light point circling a rounded square track clockwise with a fading trail, the frame of the
// own QR code. `progress` (0 to 1, one lap) is driven from outside. The canvas is the item less
// kBleed on every side, where the blurred glow fades out instead of being cut off; the track is
// a square of the canvas's width less 8, corner radius 20, centred.
class AnimatedQRBorderPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal bleed READ bleed CONSTANT)
public:
    static constexpr int kTrailDots = 8;
    static constexpr qreal kCornerRadius = 20;
    static constexpr qreal kTrailLag = 0.015; // of a lap between two trail dots
    static constexpr qreal kBleed = 40; // the glow's reach: its radius and three of its sigmas

    // One filled circle of the drawing, after the track: the trail dots, the glow, the dot.
    struct Spot
    {
        QPointF centre;
        qreal radius = 0;
        QColor color;
        qreal blurSigma = 0; // 0: sharp
    };

    explicit AnimatedQRBorderPainter(QQuickItem *parent = nullptr);

    qreal bleed() const { return kBleed; }
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // Length of the track of side `side`: four straight edges and four quarter arcs.
    static qreal perimeter(qreal side);
    // The point at distance `distance` along the track of side `side` centred at `centre`,
    // starting at the top edge's left end; any distance wraps into one lap.
    static QPointF getPointOnRoundedRect(QPointF centre, qreal distance, qreal perimeter, qreal side);
    // What is drawn over the track for a canvas of `size`, in drawing order.
    static QList<Spot> spots(QSizeF size, qreal progress, const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void colorChanged();

private:
    qreal m_progress = 0;
    QColor m_color = QColor::fromRgba(0xFF6366F1);
};

} // namespace lanmere
