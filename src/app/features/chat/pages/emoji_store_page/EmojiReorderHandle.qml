import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The drag handle at the end of a reorderable row. Dragged, its row follows the pointer
// (`offset`); released, it reports the row the dragged one now ends at, counted among `count`
// rows of the row's height. From the keyboard, Tab reaches it and Ctrl+Up / Ctrl+Down move its
// row by one.
Item {
    id: handle

    required property Item row
    required property int index
    required property int count
    // What the row shows as its name, for the handle's accessible name.
    required property string rowName
    // The list whose delegate the row is.
    property ItemView list
    // How far the row is drawn from its place while it is dragged.
    readonly property real offset: drag.active ? d.offset : 0

    signal moved(int from, int to)

    // Moves the row by one; the focus stays with the moved row's handle, whichever delegate of
    // the list shows it now.
    function moveBy(step: int) {
        const to = handle.index + step
        if (to < 0 || to >= handle.count)
            return
        const view = handle.list
        const name = handle.objectName
        handle.moved(handle.index, to)
        if (!view)
            return
        view.forceLayout()
        const moved = d.named(view.itemAtIndex(to), name)
        if (moved)
            moved.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: 36
    implicitHeight: 36
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "排序 " + rowName
    Accessible.description: "Ctrl+↑ 上移，Ctrl+↓ 下移"

    Keys.onPressed: event => {
        if (event.modifiers !== Qt.ControlModifier || (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down))
            return
        event.accepted = true
        handle.moveBy(event.key === Qt.Key_Up ? -1 : 1)
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.sm
        color: "transparent"
        border.width: handle.activeFocus ? 2 : 0
        border.color: Theme.primary
    }

    QtObject {
        id: d

        property real offset: 0

        function named(item: Item, name: string): Item {
            if (!item || item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = d.named(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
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
