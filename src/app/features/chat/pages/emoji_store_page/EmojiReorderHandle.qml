import QtQuick
import app

// The drag handle at the end of a reorderable row. Dragged, its row follows the pointer
// (`offset`); released, it reports the row the dragged one now ends at, counted among `count`
// rows of the row's height.
Item {
    id: handle

    required property Item row
    required property int index
    required property int count
    // How far the row is drawn from its place while it is dragged.
    readonly property real offset: drag.active ? d.offset : 0

    signal moved(int from, int to)

    implicitWidth: 36
    implicitHeight: 36

    QtObject {
        id: d

        property real offset: 0
    }

    AppIcon {
        anchors.centerIn: parent
        width: 20
        height: 20
        glyph: "drag_handle"
        color: Theme.colors.textMuted
    }

    HoverHandler {
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
    }

    DragHandler {
        id: drag

        target: null
        xAxis.enabled: false
        // The list around must not take the drag over once the row has it.
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onTranslationChanged: d.offset = translation.y
        onActiveChanged: {
            handle.row.z = active ? 2 : 0
            if (active) {
                d.offset = 0
                return
            }
            const step = Math.max(1, handle.row.height)
            const to = Math.max(0, Math.min(handle.count - 1, Math.round(handle.index + d.offset / step)))
            d.offset = 0
            if (to !== handle.index)
                handle.moved(handle.index, to)
        }
    }
}
