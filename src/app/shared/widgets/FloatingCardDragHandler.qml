import QtQuick

// Drags a floating card without moving it itself: each step of the drag is reported once, as
// the distance since the last step, so the card's model can move it and keep it in the window.
DragHandler {
    id: handler

    // The part of the drag's translation already reported.
    property vector2d applied: Qt.vector2d(0, 0)

    signal movedBy(real dx, real dy)

    target: null
    onActiveChanged: applied = Qt.vector2d(0, 0)
    onTranslationChanged: {
        if (!active)
            return
        const step = translation.minus(applied)
        applied = translation
        handler.movedBy(step.x, step.y)
    }
}
