import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Home

// The socket's state on the rail: a glowing dot coloured by the round-trip time, the time
// under it while connected, and a tooltip.
Item {
    id: root

    required property HomeDesktopViewModel viewModel

    implicitWidth: 52
    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.xxs

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 10
            height: 10

            SoftShadow {
                anchors.fill: parent
                color: Qt.alpha(root.viewModel.connectionColor, 0.4)
                blur: 6
                spread: 1
                radius: width / 2
            }

            Rectangle {
                objectName: "connectionDot"
                anchors.fill: parent
                radius: width / 2
                color: root.viewModel.connectionColor
            }
        }

        AppText {
            objectName: "latencyText"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: root.viewModel.latencyText
            color: root.viewModel.connectionColor
            font: Theme.micro.font
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        hoverEnabled: true
    }

    AppToolTip {
        objectName: "connectionTooltip"
        visible: mouse.containsMouse
        text: root.viewModel.connectionTooltip
    }
}
