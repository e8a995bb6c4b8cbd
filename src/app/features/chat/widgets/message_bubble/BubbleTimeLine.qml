pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The time stamp of a bubble: "已编辑 " when edited, the time, and for own messages the
// delivery mark, all in the bubble's meta colour. The edit note and the mark are made only
// where they show: a stamp is built for every bubble that scrolls in.
Row {
    id: line

    property string timeText
    property bool isEdited: false
    property bool isOutgoing: false
    property color metaColor
    property bubbleStatusIcon statusIcon

    Repeater {
        model: line.isEdited ? 1 : 0

        Text {
            objectName: "bubbleEdited"
            y: (line.height - height) / 2
            text: "已编辑 "
            textFormat: Text.PlainText
            font.pixelSize: Theme.captionSmall.size
            color: line.metaColor
            opacity: 0.8
        }
    }

    Text {
        objectName: "bubbleTime"
        anchors.verticalCenter: parent.verticalCenter
        text: line.timeText
        textFormat: Text.PlainText
        font.pixelSize: Theme.caption.size
        color: line.metaColor
    }

    // The mark, 3 clear of the time.
    Repeater {
        model: line.isOutgoing ? 1 : 0

        Item {
            y: (line.height - height) / 2
            width: 19
            height: 16

            BubbleStatusIcon {
                x: 3
                icon: line.statusIcon
            }
        }
    }
}
