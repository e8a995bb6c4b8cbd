import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The 24 px mark of a selectable row: filled with a white check when selected, a ring
// otherwise.
Rectangle {
    id: root

    property bool selected

    implicitWidth: 24
    implicitHeight: 24
    radius: width / 2
    color: selected ? Theme.colors.accent : "transparent"
    border.width: selected ? 0 : 2
    border.color: Theme.colors.textMuted

    Behavior on color {
        ColorAnimation { duration: Motion.duration(200) }
    }

    AppIcon {
        anchors.centerIn: parent
        width: 16
        height: 16
        glyph: "check"
        color: Theme.colors.onAccent
        visible: root.selected
    }
}
