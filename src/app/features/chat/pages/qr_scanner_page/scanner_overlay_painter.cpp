/*
 * Paints the dimmed layer with its clear window, and reports the window's rectangle to QML. Both
 * come from frame(), computed from the item's current size, so the painted window and the reported
 * one agree.
 */
#include "features/chat/pages/qr_scanner_page/scanner_overlay_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace lanmere {

ScannerOverlayPainter::ScannerOverlayPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ScannerOverlayPainter::setOverlayColor(const QColor &color)
{
    // Repainted only when the colour changes.
    if (color == m_overlayColor)
        return;
    m_overlayColor = color;
    update();
    Q_EMIT overlayColorChanged();
}

QRectF ScannerOverlayPainter::frame() const
{
    // In a 400 x 800 item the centre is (200, 360), so the window runs from (70, 230) to (330,
    // 490).
    const QPointF centre(width() / 2, height() / 2 - kFrameLift);
    return QRectF(centre.x() - kFrameSide / 2, centre.y() - kFrameSide / 2, kFrameSide, kFrameSide);
}

void ScannerOverlayPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // frame() depends on the size alone, so a mere move of the item sends no signal.
    if (newGeometry.size() != oldGeometry.size())
        Q_EMIT frameChanged();
}

void ScannerOverlayPainter::paint(QPainter *painter)
{
    QPainterPath window;
    window.addRoundedRect(frame(), kFrameRadius, kFrameRadius);
    QPainterPath everything;
    everything.addRect(QRectF(0, 0, width(), height()));
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The window is cut out of the fill, not painted over, so what lies beneath shows through. The
    // outline comes afterwards because half its width falls outside the window, where the fill
    // would cover it.
    painter->fillPath(everything.subtracted(window), m_overlayColor);
    painter->setPen(QPen(Qt::white, kStroke));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(window);
}

} // namespace lanmere
