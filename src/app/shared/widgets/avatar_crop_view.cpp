/*
 * Draws the picture, moves and zooms it under a fixed central area, and cuts that area out. The
 * whole position is m_scale and m_center, the picture point under the middle of the view; painting
 * and cropping both derive from these two, so what is shown is what is cut. Each change of image,
 * size, position or zoom goes through clamp(), which keeps the area on the picture.
 */
#include "shared/widgets/avatar_crop_view.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lanmere {

AvatarCropView::AvatarCropView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setFillColor(Qt::black);
}

void AvatarCropView::setImage(QImage image)
{
    m_image = std::move(image);
    // Makes clamp() place the new picture afresh. While the view has no size yet, placing waits
    // for geometryChange().
    m_placed = false;
    clamp();
    Q_EMIT imageChanged();
    update();
}

double AvatarCropView::side() const
{
    // At least 1, so that a view without size gives no zero scale to divide by.
    return std::max(1.0, std::min(width(), height()) * kStartShare);
}

double AvatarCropView::minScale() const
{
    // The area never leaves the picture.
    return m_image.isNull() ? 1 : side() / std::min(m_image.width(), m_image.height());
}

void AvatarCropView::clamp()
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    if (!m_placed) {
        // For a 500 x 400 view the side is 320. A 2000 x 1000 picture then has a minimum scale of
        // 0.32 and starts at 0.4, where the area spans 800 picture pixels, 80 % of the shorter
        // side.
        m_scale = minScale() / kStartShare;
        m_center = QPointF(m_image.width() / 2.0, m_image.height() / 2.0);
        m_placed = true;
    }
    m_scale = std::clamp(m_scale, minScale(), minScale() * kMaxZoom);
    // Half the area in picture pixels, taken after the scale is settled since it depends on it. In
    // the example above it is 400, so the centre's y stays within 400 to 600; at the minimum scale
    // it is 500 and y cannot move at all.
    const double half = side() / m_scale / 2;
    m_center.setX(std::clamp(m_center.x(), half, m_image.width() - half));
    m_center.setY(std::clamp(m_center.y(), half, m_image.height() - half));
}

QRectF AvatarCropView::cropRect() const
{
    if (m_image.isNull())
        return {};
    const double span = side() / m_scale;
    return QRectF(m_center.x() - span / 2, m_center.y() - span / 2, span, span);
}

QImage AvatarCropView::cropped() const
{
    // toAlignedRect() rounds outwards, so an area from 100.5 to 900.5 gives 801 pixels and the
    // sides can differ by one. The intersection keeps copy() from adding pixels beyond the edge.
    return m_image.copy(cropRect().toAlignedRect().intersected(m_image.rect()));
}

void AvatarCropView::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF middle(width() / 2, height() / 2);
    // Puts m_center in the middle of the view. With centre (1000, 500), scale 0.4 and a 500 x 400
    // view, the picture starts at (-150, 0) and is 800 x 400 large.
    const QRectF target(middle.x() - m_center.x() * m_scale, middle.y() - m_center.y() * m_scale,
                        m_image.width() * m_scale, m_image.height() * m_scale);
    painter->drawImage(target, m_image);
    QPainterPath outside;
    outside.addRect(boundingRect());
    QPainterPath circle;
    circle.addEllipse(middle, side() / 2, side() / 2);
    painter->fillPath(outside.subtracted(circle), QColor(0, 0, 0, 178));
}

void AvatarCropView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    clamp();
    update();
}

void AvatarCropView::mousePressEvent(QMouseEvent *event)
{
    m_lastPos = event->position();
    event->accept();
}

// Dividing by the scale turns view pixels into picture pixels: at 0.4 a drag of 40 moves the
// centre by 100. The last position advances even when clamp() holds the picture at an edge, so
// dragging back takes effect at once.
void AvatarCropView::mouseMoveEvent(QMouseEvent *event)
{
    // The picture follows the pointer.
    m_center -= (event->position() - m_lastPos) / m_scale;
    m_lastPos = event->position();
    clamp();
    update();
}

void AvatarCropView::wheelEvent(QWheelEvent *event)
{
    // An angle delta of 120 zooms by about 1.2. As a power, the same turn back undoes it exactly,
    // unless a limit was reached.
    zoomBy(std::pow(1.0015, event->angleDelta().y()));
    event->accept();
}

bool AvatarCropView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            zoomBy(1 + gesture->value());
            return true;
        }
    }
    return QQuickPaintedItem::event(event);
}

void AvatarCropView::zoomBy(double factor)
{
    // Written as a negation so that NaN is refused too; a pinch value of -1 or less would give a
    // factor that is not positive. The centre is left alone, so zooming is about the middle of the
    // area.
    if (m_image.isNull() || !(factor > 0))
        return;
    m_scale *= factor;
    clamp();
    update();
}

} // namespace lanmere
