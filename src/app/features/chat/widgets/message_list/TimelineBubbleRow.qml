pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A message drawn as a bubble over the jump highlight, with the selection mark in selection
// mode. The kind's delegate gives the body; gestures go to the list through the actions.
Item {
    id: entry
    objectName: "timelineRow"

    required property timelineRow row
    property TimelineRowActions actions
    // The body of the bubble: the kind's own.
    default property alias body: messageBubble.bodyData
    readonly property alias bubble: messageBubble
    readonly property string messageId: row.messageId
    readonly property bool isHighlighted: row.isHighlighted

    implicitHeight: messageBubble.implicitHeight

    // Made only when shown: most rows are built without them.
    Repeater {
        model: entry.row.isSelected ? 1 : 0

        Rectangle {
            objectName: "selectedTint"
            width: entry.width
            height: entry.height
            color: Theme.colors.selection
        }
    }

    Repeater {
        model: entry.row.isHighlighted ? 1 : 0

        Rectangle {
            objectName: "highlightBox"
            width: entry.width
            height: entry.height
            radius: Theme.radius.md
            color: Theme.colors.highlight
        }
    }

    Repeater {
        model: entry.row.selectionMode ? 1 : 0

        SelectionCircle {
            objectName: "selectionCircle"
            x: 12
            y: (entry.height - height) / 2
            selected: entry.row.isSelected
        }
    }

    MessageBubble {
        id: messageBubble
        objectName: "messageBubble"
        x: entry.row.selectionMode ? 48 : 0
        width: entry.width - x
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

    Repeater {
        model: entry.row.selectionMode ? 1 : 0

        MouseArea {
            objectName: "selectionArea"
            width: entry.width
            height: entry.height
            onClicked: entry.actions?.selectionToggled(entry.row.messageId)
        }
    }
}
