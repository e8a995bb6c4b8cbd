import QtQuick
import QtQuick.Templates as T
import Lanmere.Core

// The background of the kit's buttons: a tint while hovered or pressed, and a ring while the
// keyboard focus is on the button.
Item {
    id: layer

    required property T.AbstractButton control
    property color tint: Theme.onSurface
    property real radius: Theme.radius.sm

    Rectangle {
        anchors.fill: parent
        radius: layer.radius
        color: layer.tint
        opacity: layer.control.down ? 0.16 : layer.control.hovered ? 0.08 : 0
    }
    Rectangle {
        anchors.fill: parent
        radius: layer.radius
        color: "transparent"
        border.width: layer.control.visualFocus ? 2 : 0
        border.color: Theme.primary
    }
}
