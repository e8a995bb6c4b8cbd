#pragma once

#include <QImage>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace lanmere {

// The crop view of the avatar crop dialog: the picture on black under a fixed square area drawn
// as a circle (outside it, black at 70 %), moved by dragging and zoomed by the wheel or a pinch.
// The area starts over 80 % of the picture's shorter side and always stays on the picture.
class AvatarCropView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ isReady NOTIFY imageChanged)
public:
    static constexpr double kStartShare = 0.8;
    static constexpr double kMaxZoom = 8.0;

    explicit AvatarCropView(QQuickItem *parent = nullptr);

    void setImage(QImage image);
    bool isReady() const { return !m_image.isNull(); }

    // The square area in picture pixels, and the picture cut to it.
    QRectF cropRect() const;
    QImage cropped() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void imageChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    double side() const; // the area's side in view pixels
    double minScale() const;
    void zoomBy(double factor);
    void clamp();

    QImage m_image;
    double m_scale = 1; // view pixels per picture pixel
    QPointF m_center;   // the picture point under the area's centre
    QPointF m_lastPos;
    bool m_placed = false;
};

} // namespace lanmere
