import QtQuick
import app

// One row of the conversation: the date divider when due, then a system or recall line, or
// the message's bubble over the jump highlight, with the selection mark in selection mode.
// Every value comes from the timeline's roles.
Item {
    id: row
    objectName: "timelineRow"

    required property int index
    required property string messageId
    required property string dividerText
    required property bool isFirstInGroup
    required property bool isLastInGroup
    required property string lineText
    required property bool isHighlighted
    required property bool isSelected
    required property bool selectionMode
    required property string content
    required property bool isOutgoing
    required property string timeText

    signal selectionToggled(string messageId)

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width

        TimelinePill {
            objectName: "dateDivider"
            width: parent.width
            visible: row.dividerText.length > 0
            height: visible ? implicitHeight : 0
            text: row.dividerText
        }

        TimelinePill {
            objectName: "systemLine"
            width: parent.width
            visible: row.lineText.length > 0
            height: visible ? implicitHeight : 0
            text: row.lineText
            gap: 8
            pillColor: TimelinePalette.linePill()
            textColor: TimelinePalette.lineText()
            weight: Font.Normal
        }

        Item {
            id: messageArea
            width: parent.width
            visible: row.lineText.length === 0
            height: visible ? bubble.height + 4 : 0

            Rectangle {
                objectName: "selectedTint"
                anchors.fill: parent
                visible: row.isSelected
                color: TimelinePalette.selectedRow(Theme.dark)
            }

            Rectangle {
                objectName: "highlightBox"
                anchors.fill: parent
                visible: row.isHighlighted
                radius: 12
                color: TimelinePalette.highlight()
            }

            SelectionCircle {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: row.selectionMode
                selected: row.isSelected
            }

            Rectangle {
                id: bubble
                objectName: "messageBubble"
                readonly property real inset: row.selectionMode ? 48 : 8
                x: row.isOutgoing ? parent.width - width - 8 : inset
                y: 2
                width: Math.min(text.implicitWidth + 24, parent.width * 0.75)
                height: text.implicitHeight + 16
                radius: 18
                color: row.isOutgoing ? TimelinePalette.accent() : Theme.card

                AppText {
                    id: text
                    x: 12
                    y: 8
                    width: parent.width - 24
                    text: row.content + "  " + row.timeText
                    wrapMode: Text.Wrap
                    color: row.isOutgoing ? TimelinePalette.dividerText() : Theme.onSurface
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: row.selectionMode
                onClicked: row.selectionToggled(row.messageId)
            }
        }
    }
}
