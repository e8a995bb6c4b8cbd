import QtQuick
import Lanmere.Core

// The quoted message inside a text bubble: an accent bar, the quoted sender and one line of
// the quoted text, with a gap below it. A tap asks the list to jump to the quoted message.
Item {
    id: root

    property string senderName
    property string content
    property color textColor
    property color accent
    property real maxWidth: 240
    property real bottomGap: 0
    // The room the strip's texts need, for the bubble's width.
    readonly property real naturalWidth: Math.min(maxWidth, 3 + 8 + Math.max(name.implicitWidth, quote.implicitWidth) + 8)

    signal tapped()

    implicitWidth: naturalWidth
    implicitHeight: strip.height + bottomGap

    Rectangle {
        id: strip
        width: root.width
        height: Math.max(36, texts.implicitHeight + 12)
        radius: Theme.radius.sm
        color: Qt.alpha(root.textColor, 0.06)
        clip: true

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 36
            radius: width / 2
            color: root.accent
        }

        Column {
            id: texts
            x: 3 + 8
            y: 6
            width: Math.max(0, strip.width - x - 8)

            Text {
                id: name
                objectName: "replySenderName"
                width: parent.width
                text: root.senderName
                textFormat: Text.PlainText
                font.pixelSize: Theme.labelSmall.size
                font.weight: Font.DemiBold
                color: root.accent
                elide: Text.ElideRight
            }

            Text {
                id: quote
                objectName: "replyContent"
                width: parent.width
                text: root.content
                textFormat: Text.PlainText
                font.pixelSize: Theme.labelSmall.size
                color: Qt.alpha(root.textColor, 0.7)
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
        }

        MouseArea {
            objectName: "replyPreviewArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            // A long press or a double click still belongs to the message under it.
            propagateComposedEvents: true
            onClicked: root.tapped()
            onPressAndHold: mouse => mouse.accepted = false
            onDoubleClicked: mouse => mouse.accepted = false
        }
    }
}
