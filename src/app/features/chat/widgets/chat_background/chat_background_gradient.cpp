/*
 * Paints the item with a linear gradient whose stops are worked out from the colour list on each
 * paint; setting a different list schedules the repaint.
 */
#include "features/chat/widgets/chat_background/chat_background_gradient.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

namespace lanmere {

ChatBackgroundGradient::ChatBackgroundGradient(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void ChatBackgroundGradient::setColors(const QVariantList &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
    Q_EMIT colorsChanged();
}

void ChatBackgroundGradient::paint(QPainter *painter)
{
    if (m_colors.isEmpty())
        return;
    QLinearGradient gradient(QPointF(width() / 2, 0), QPointF(width() / 2, height()));
    const qsizetype last = m_colors.size() - 1;
    // Three colours land at 0, 0.5 and 1. A single colour sits at 0 and fills the item, avoiding a
    // division by zero.
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(last > 0 ? double(i) / double(last) : 0.0, m_colors.at(i).value<QColor>());
    painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

} // namespace lanmere
