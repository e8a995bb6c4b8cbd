#pragma once

#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include "core/ui/view_model.h"
#include "shared/utils/floating_card_position.h"

namespace lanmere {

// The base of the view models of the cards floating over every screen (a minimised call or
// meeting): where the card lies, moved by drags and kept inside the window. A card starts
// where its subclass says each time it is made.
class FloatingCardViewModel : public lanmere::ViewModel
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FloatingCardViewModel)
    QML_UNCREATABLE("the base of the floating cards' view models")
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
public:
    FloatingCardViewModel(FloatingCardPosition start, QObject *parent);

    QPointF position() const { return m_position.point(); }

    // One step of a drag: moved by (dx, dy), then clamped to the window as it is now.
    Q_INVOKABLE void dragBy(qreal dx, qreal dy, qreal windowWidth, qreal windowHeight, qreal topInset = 0);

Q_SIGNALS:
    void positionChanged();

private:
    FloatingCardPosition m_position;
};

} // namespace lanmere
