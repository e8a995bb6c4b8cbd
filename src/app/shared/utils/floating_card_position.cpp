/*
 * Limits a dragged card's corner to the window.
 */
#include "shared/utils/floating_card_position.h"

#include <algorithm>

namespace lanmere {

QPointF FloatingCardPosition::clamp(QPointF wanted, QSizeF window, qreal topInset) const
{
    // The lower bound is applied last so that it wins: a 300-wide card in a 200-wide window gets
    // min −100, then max 0. std::clamp would be undefined with bounds reversed like that.
    const qreal x = std::max<qreal>(0, std::min(window.width() - m_cardWidth, wanted.x()));
    const qreal y = std::max(topInset, std::min(window.height() - m_roomBelow, wanted.y()));
    return {x, y};
}

bool FloatingCardPosition::dragBy(QPointF delta, QSizeF window, qreal topInset)
{
    const QPointF next = clamp(m_point + delta, window, topInset);
    if (next == m_point)
        return false;
    m_point = next;
    return true;
}

} // namespace lanmere
