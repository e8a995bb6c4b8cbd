import QtQuick
import Lanmere.Core
import Lanmere.Kit

// "制作": makes a custom emoji (opens the store on its custom tab).
Rectangle {
    id: tile

    signal tapped()

    radius: Theme.radius.picture
    color: area.containsMouse ? Theme.colors.accentSoft : "transparent"
    border.width: 1
    border.color: Theme.colors.accent

    Column {
        anchors.centerIn: parent
        spacing: 2

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: "add_photo"
            color: Theme.colors.accent
            width: 20
            height: 20
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "制作"
            font: Theme.captionSmall.font
            color: Theme.colors.accent
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }
}
