import QtQuick
import Lanmere.Core
import Lanmere.Kit

// "在线" with a dot, on a soft green pill: this device is the one in use.
Rectangle {
    objectName: "onlineBadge"
    implicitWidth: content.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: content.implicitHeight + Theme.spacing.xs
    radius: height / 2
    color: Theme.colors.successSoft

    Row {
        id: content

        anchors.centerIn: parent
        spacing: Theme.spacing.xs

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.sm
            height: width
            radius: width / 2
            color: Theme.colors.success
        }
        AppText {
            text: "在线"
            font: Theme.labelSmall.font
            color: Theme.colors.success
        }
    }
}
