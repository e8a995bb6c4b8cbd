import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A centred rounded label of the message list: the date divider or a system / recall line.
Item {
    id: root

    property string text
    property color pillColor: Qt.alpha(Theme.colors.scrim, 0.2)
    property color textColor: Theme.colors.onScrim
    property int pixelSize: Theme.labelSmall.size
    property int weight: Font.Medium
    property real gap: 16

    implicitHeight: pill.height + 2 * gap

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth + 24, root.width)
        height: label.implicitHeight + 8
        radius: Theme.radius.lg
        color: root.pillColor

        AppText {
            id: label
            objectName: "timelinePillText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 24)
            text: root.text
            color: root.textColor
            font.pixelSize: root.pixelSize
            font.weight: root.weight
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
