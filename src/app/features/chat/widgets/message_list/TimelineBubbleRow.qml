pragma ComponentBehavior: Bound

import QtQuick
import app

// A message drawn as a bubble: the day's divider when due, then the bubble over the jump
// highlight, with the selection mark in selection mode. The kind's delegate gives the body;
// gestures go to the list through the actions.
Column {
    id: entry
    objectName: "timelineRow"

    required property timelineRow row
    property TimelineRowActions actions
    // The body of the bubble: the kind's own.
    default property alias body: messageBubble.bodyData
    readonly property alias bubble: messageBubble
    readonly property string messageId: row.messageId
    readonly property bool isHighlighted: row.isHighlighted

    TimelineDayDivider {
        width: entry.width
        text: entry.row.dividerText
    }

    Item {
        id: messageArea
        width: entry.width
        height: messageBubble.implicitHeight

        Rectangle {
            objectName: "selectedTint"
            anchors.fill: parent
            visible: entry.row.isSelected
            color: Theme.colors.selection
        }

        Rectangle {
            objectName: "highlightBox"
            anchors.fill: parent
            visible: entry.row.isHighlighted
            radius: Theme.radius.md
            color: Theme.colors.highlight
        }

        SelectionCircle {
            objectName: "selectionCircle"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: entry.row.selectionMode
            selected: entry.row.isSelected
        }

        MessageBubble {
            id: messageBubble
            objectName: "messageBubble"
            x: entry.row.selectionMode ? 48 : 0
            width: messageArea.width - x
            // In selection mode the bubble only shows: no gestures.
            enabled: !entry.row.selectionMode
            row: entry.row
            windowWidth: entry.Window.width > 0 ? entry.Window.width : entry.width
            listWidth: entry.width
            onReplyTap: entry.actions?.replyTapped(entry.row.replyMessageId)
            onLongPressStart: position => entry.actions?.optionsRequested(entry.row.messageId, position)
            onSecondaryTapDown: position => entry.actions?.optionsRequested(entry.row.messageId, position)
            onDoubleTap: entry.actions?.doubleTapped()
            onMention: (senderId, senderName) => entry.actions?.mentionRequested(senderId, senderName)
        }

        MouseArea {
            objectName: "selectionArea"
            anchors.fill: parent
            visible: entry.row.selectionMode
            onClicked: entry.actions?.selectionToggled(entry.row.messageId)
        }
    }
}
