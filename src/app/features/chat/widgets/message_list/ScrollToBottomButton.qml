import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The round jump-to-newest button; it scales in when shown.
Item {
    id: root

    property bool shown

    signal clicked()

    width: 40
    height: 40
    visible: scale > 0
    scale: shown ? 1 : 0

    Behavior on scale {
        NumberAnimation { duration: Motion.duration(200); easing.type: Easing.OutBack }
    }

    SoftShadow {
        anchors.fill: face
        radius: face.radius
        blur: 6
        offsetY: 2
        color: Qt.alpha(Theme.colors.shadow, 0.12)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: width / 2
        color: Theme.colors.surfaceRaised

        AppIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            glyph: "keyboard_arrow_down"
            color: Theme.colors.accent
        }
    }

    MouseArea {
        objectName: "scrollToBottomArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
