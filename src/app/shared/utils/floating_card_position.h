#pragma once

#include <QPointF>
#include <QSizeF>

namespace lanmere {

// The top-left corner of a card floating over the window, moved by drags and kept inside the
// window as it is at each drag (a resized window moves the card only at the next one): the
// left edge in [0, window width − card width], the top in [top inset, window height − room
// below]. Where the window is too small for that, the top-left corner wins.
class FloatingCardPosition
{
public:
    constexpr FloatingCardPosition(QPointF start, qreal cardWidth, qreal roomBelow)
        : m_point(start), m_cardWidth(cardWidth), m_roomBelow(roomBelow)
    {
    }

    QPointF point() const { return m_point; }

    QPointF clamp(QPointF wanted, QSizeF window, qreal topInset) const;
    // Moved by `delta`, then clamped; true when the card moved.
    bool dragBy(QPointF delta, QSizeF window, qreal topInset);

private:
    QPointF m_point;
    qreal m_cardWidth;
    qreal m_roomBelow;
};

} // namespace lanmere
