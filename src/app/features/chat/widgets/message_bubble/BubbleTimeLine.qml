import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The time stamp of a bubble: "已编辑 " when edited, the time, and for own messages the
// delivery mark, all in the bubble's meta colour.
Row {
    id: line

    property string timeText
    property bool isEdited: false
    property bool isOutgoing: false
    property color metaColor
    property bubbleStatusIcon statusIcon

    Text {
        objectName: "bubbleEdited"
        anchors.verticalCenter: parent.verticalCenter
        visible: line.isEdited
        text: "已编辑 "
        textFormat: Text.PlainText
        font.pixelSize: Theme.captionSmall.size
        color: line.metaColor
        opacity: 0.8
    }

    Text {
        objectName: "bubbleTime"
        anchors.verticalCenter: parent.verticalCenter
        text: line.timeText
        textFormat: Text.PlainText
        font.pixelSize: Theme.caption.size
        color: line.metaColor
    }

    Item {
        visible: line.isOutgoing
        width: 3
        height: 1
    }

    BubbleStatusIcon {
        anchors.verticalCenter: parent.verticalCenter
        visible: line.isOutgoing
        icon: line.statusIcon
    }
}
