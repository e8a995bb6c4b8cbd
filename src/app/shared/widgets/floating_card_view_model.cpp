/*
 * Hands each drag step to the stored position and emits positionChanged when that reports true, so
 * a step reporting false leaves the bindings alone.
 */
#include "shared/widgets/floating_card_view_model.h"

namespace lanmere {

FloatingCardViewModel::FloatingCardViewModel(FloatingCardPosition start, QObject *parent)
    : ViewModel(parent), m_position(start)
{
}

void FloatingCardViewModel::dragBy(qreal dx, qreal dy, qreal windowWidth, qreal windowHeight, qreal topInset)
{
    if (m_position.dragBy(QPointF(dx, dy), QSizeF(windowWidth, windowHeight), topInset))
        Q_EMIT positionChanged();
}

} // namespace lanmere
