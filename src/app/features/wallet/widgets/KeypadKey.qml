import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One key of the wallet's keypads: a digit, "." or "delete" (drawn as a backspace), on a
// rounded tile with a tint in the keypad's accent. An empty key is a blank of its size.
AbstractButton {
    id: key

    required property string value
    property color accent: Theme.wallet.payAccent

    objectName: "key_" + value
    enabled: value !== ""
    opacity: enabled ? 1 : 0
    implicitHeight: Theme.wallet.keyHeight
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: value === "delete" ? "删除" : value

    Keys.onSpacePressed: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        AppText {
            anchors.centerIn: parent
            visible: key.value !== "delete"
            text: key.value
            color: Theme.wallet.keyText
            font.pixelSize: Theme.headlineSmall.size
            font.weight: Font.Medium
        }
        AppIcon {
            anchors.centerIn: parent
            visible: key.value === "delete"
            width: 24
            height: 24
            glyph: "backspace"
            color: Theme.wallet.keyText
        }
    }

    background: Rectangle {
        radius: Theme.wallet.keyRadius
        color: Theme.wallet.keyFill

        StateLayer {
            anchors.fill: parent
            control: key
            tint: key.accent
            radius: parent.radius
        }
    }
}
