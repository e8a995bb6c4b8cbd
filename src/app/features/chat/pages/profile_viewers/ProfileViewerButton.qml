import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The profile viewers' round translucent button with a white mark: closing, playing, pausing.
// `tip` is its tooltip and accessible name.
IconButton {
    id: button

    property real diameter: Theme.profileMedia.viewerCloseSize

    implicitWidth: diameter
    implicitHeight: diameter
    icon.color: Theme.profileMedia.onViewer

    background: Rectangle {
        radius: width / 2
        color: Theme.profileMedia.viewerButtonFill
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.profileMedia.onViewer

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.down ? Theme.colors.pressed : button.hovered ? Theme.colors.hover : "transparent"
        }
    }
}
