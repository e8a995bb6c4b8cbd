import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The 44 px send button: a white send arrow on the accent gradient.
AbstractButton {
    id: button

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    Accessible.name: "发送"
    Accessible.role: Accessible.Button

    background: Rectangle {
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.colors.accentBright }
            GradientStop { position: 1; color: Theme.colors.accent }
        }
        border.width: button.visualFocus ? 2 : 0
        border.color: Theme.colors.outlineStrong
    }
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            width: 22
            height: 22
            glyph: "send"
            color: Theme.colors.onAccent
        }
    }
}
