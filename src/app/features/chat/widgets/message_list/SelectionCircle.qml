import QtQuick
import app

// The 24 px mark of a selectable row: filled with a white check when selected, a ring
// otherwise.
Rectangle {
    id: root

    property bool selected

    implicitWidth: 24
    implicitHeight: 24
    radius: 12
    color: selected ? TimelinePalette.accent() : "transparent"
    border.width: selected ? 0 : 2
    border.color: TimelinePalette.selectionBorder(Theme.dark)

    Behavior on color {
        ColorAnimation { duration: Motion.duration(200) }
    }

    AppIcon {
        anchors.centerIn: parent
        width: 16
        height: 16
        glyph: "check"
        color: TimelinePalette.dividerText()
        visible: root.selected
    }
}
