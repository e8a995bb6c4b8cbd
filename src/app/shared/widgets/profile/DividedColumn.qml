pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core

// Rows stacked top to bottom with a hairline under each shown row but the last. A row that is
// hidden or has no height (a placeholder for a row the screen leaves out) takes no room and
// gets no hairline, so a placeholder between two rows never leaves two hairlines in a row.
// Rows take the column's width.
Item {
    id: root

    property color dividerColor: Theme.profile.sectionDivider
    property real dividerIndent: 0
    default property alias rows: stack.data
    // The rows that show, top to bottom.
    readonly property var shownRows: d.shown

    implicitHeight: stack.implicitHeight
    implicitWidth: stack.implicitWidth
    // Shown inside something that was hidden (a sheet that opens): the rows' visibility changed
    // with it.
    onVisibleChanged: d.relayout()

    QtObject {
        id: d

        property var shown: []
        property var dividerEnds: []

        function relayout() {
            const shown = []
            for (let i = 0; i < stack.children.length; ++i) {
                const row = stack.children[i]
                if (row.visible && row.height > 0)
                    shown.push(row)
            }
            d.shown = shown
            d.dividerEnds = shown.slice(0, -1).map(row => row.y + row.height)
        }
    }

    Column {
        id: stack

        width: parent.width
        onPositioningComplete: d.relayout()
    }

    Repeater {
        model: d.dividerEnds

        Rectangle {
            required property real modelData

            objectName: "profileDivider"
            x: root.dividerIndent
            y: modelData - height
            width: root.width - root.dividerIndent
            height: Theme.profile.dividerThickness
            color: root.dividerColor
        }
    }
}
