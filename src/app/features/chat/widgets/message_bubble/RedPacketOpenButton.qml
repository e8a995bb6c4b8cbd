import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The red packet's round gold open button; a spinner while the claim runs, disabled meanwhile.
AbstractButton {
    id: button

    property bool busy: false

    objectName: "redPacketOpen"
    implicitWidth: Theme.wallet.openButtonSize
    implicitHeight: Theme.wallet.openButtonSize
    enabled: !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: width / 2
        color: Theme.wallet.openButton
        border.width: button.activeFocus ? 2 : 0
        border.color: Theme.wallet.onAccent

        StateLayer {
            anchors.fill: parent
            control: button
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        AppText {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            color: Theme.wallet.openButtonText
            font.pixelSize: Theme.wallet.amountSize
            font.weight: Font.Bold
        }

        AppSpinner {
            objectName: "redPacketOpenSpinner"
            anchors.centerIn: parent
            width: Theme.wallet.openButtonSize / 3
            height: width
            visible: button.busy
            color: Theme.wallet.openButtonText
        }
    }
}
