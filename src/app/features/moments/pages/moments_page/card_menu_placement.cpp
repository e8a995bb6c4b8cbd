/*
 * Places the card menu by clamping its left edge and lifting it near the bottom.
 */
#include "features/moments/pages/moments_page/card_menu_placement.h"

namespace lanmere {

QPointF CardMenuPlacement::position(QPointF press, QSizeF window)
{
    qreal left = press.x() - kPressOffset;
    if (left < kSideMargin)
        left = kSideMargin;
    // In a 360 px window a press at 300 gives 220, which would end at 400, so left becomes 164.
    if (left + kMenuWidth > window.width() - kSideMargin)
        left = window.width() - kMenuWidth - kSideMargin;
    qreal top = press.y();
    if (press.y() + kAssumedHeight > window.height() - kBottomReserve)
        top = press.y() - kRaise;
    return {left, top};
}

} // namespace lanmere
