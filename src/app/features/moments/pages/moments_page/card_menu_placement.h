#pragma once

#include <QPointF>
#include <QSizeF>

namespace lanmere {

// Where the card menu's top left corner goes for a press at `press` in a window of `window`:
// centred on the press and kept 16 px inside the sides; near the bottom it opens above the
// finger. The menu is 180 px wide; 200 px of height is assumed for the bottom rule.
struct CardMenuPlacement
{
    static constexpr qreal kMenuWidth = 180;
    static constexpr qreal kPressOffset = 80; // the menu's left edge, left of the press
    static constexpr qreal kSideMargin = 16;
    static constexpr qreal kAssumedHeight = 200;
    static constexpr qreal kBottomReserve = 100;
    static constexpr qreal kRaise = 160;

    static QPointF position(QPointF press, QSizeF window);
};

} // namespace lanmere
