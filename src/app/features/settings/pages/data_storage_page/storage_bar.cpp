/*
 * Paints a bar whose parts share the width by weight, clipped to one rounded outline. The setters
 * ask for a repaint only when a value changes, and paint() then goes through the stored segments
 * twice, first to add up the weights and then to fill.
 */
#include "features/settings/pages/data_storage_page/storage_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

namespace lanmere {

StorageBar::StorageBar(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void StorageBar::setSegments(const QVariantList &segments)
{
    if (segments == m_segments)
        return;
    m_segments = segments;
    Q_EMIT segmentsChanged();
    update();
}

void StorageBar::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void StorageBar::paint(QPainter *painter)
{
    double total = 0;
    for (const QVariant &segment : std::as_const(m_segments))
        total += std::max(0.0, segment.toMap().value(QStringLiteral("weight")).toDouble());
    // Also keeps the division by total below from dividing by zero.
    if (total <= 0 || width() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
    painter->setClipPath(outline);
    double x = 0;
    for (const QVariant &segment : std::as_const(m_segments)) {
        const QVariantMap part = segment.toMap();
        // Weights 60, 40 and 400 on a bar 250 wide give 30, 20 and 200. Negative weights count as
        // 0 here as in the sum, so the shares fill the width exactly.
        const double share = std::max(0.0, part.value(QStringLiteral("weight")).toDouble()) / total * width();
        painter->fillRect(QRectF(x, 0, share, height()), part.value(QStringLiteral("color")).value<QColor>());
        x += share;
    }
}

} // namespace lanmere
