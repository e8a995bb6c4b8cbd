pragma ComponentBehavior: Bound

import QtQuick
import app

// One row of the conversation: the date divider when due, then a system or recall line, or
// the message's bubble over the jump highlight, with the selection mark in selection mode.
// Every value comes from the timeline's roles; gestures go back to the list through signals.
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
    required property bool showSenderName
    required property bool avatarTapEnabled
    required property bool isGroup
    required property string timeText
    required property string senderId
    required property string senderName
    required property string senderAvatar
    required property string senderNicknameColor
    required property string senderEmojiAvatar
    required property bool isOutgoing
    required property bool isEdited
    required property bool hasReply
    required property string replyMessageId
    required property string replySenderName
    required property string replyContent
    required property var body
    required property var previewText
    required property var palette
    required property var statusIcon
    required property var pureEmoji
    required property var textRuns
    required property var reactions
    required property var senderColor

    signal selectionToggled(string messageId)
    signal replyTapped(string messageId)
    signal optionsRequested(string messageId, point position)
    signal mentionRequested(string senderId, string senderName)
    signal doubleTapped()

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
            pillColor: Qt.alpha(Theme.colors.scrim, 0.15)
            textColor: Qt.alpha(Theme.colors.onScrim, 0.7)
            weight: Font.Normal
        }

        // Made only for a message drawn as a bubble.
        Repeater {
            model: row.lineText.length === 0 ? 1 : 0

            Item {
                id: messageArea
                width: column.width
                height: bubble.implicitHeight

                Rectangle {
                    objectName: "selectedTint"
                    anchors.fill: parent
                    visible: row.isSelected
                    color: Theme.colors.selection
                }

                Rectangle {
                    objectName: "highlightBox"
                    anchors.fill: parent
                    visible: row.isHighlighted
                    radius: Theme.radius.md
                    color: Theme.colors.highlight
                }

                SelectionCircle {
                    objectName: "selectionCircle"
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.selectionMode
                    selected: row.isSelected
                }

                MessageBubble {
                    id: bubble
                    objectName: "messageBubble"
                    x: row.selectionMode ? 48 : 0
                    width: messageArea.width - x
                    // In selection mode the bubble only shows: no gestures, no group card.
                    enabled: !row.selectionMode
                    body: row.body
                    previewText: row.previewText
                    palette: row.palette
                    statusIcon: row.statusIcon
                    pureEmoji: row.pureEmoji
                    textRuns: row.textRuns
                    reactions: row.reactions
                    senderColor: row.senderColor
                    isOutgoing: row.isOutgoing
                    timeText: row.timeText
                    isEdited: row.isEdited
                    senderId: row.senderId
                    senderName: row.senderName
                    senderAvatar: row.senderAvatar
                    senderNicknameColor: row.senderNicknameColor
                    senderEmojiAvatar: row.senderEmojiAvatar
                    hasReply: row.hasReply
                    replySenderName: row.replySenderName
                    replyContent: row.replyContent
                    isFirstInGroup: row.isFirstInGroup
                    isLastInGroup: row.isLastInGroup
                    showSenderName: row.showSenderName
                    avatarTapEnabled: row.selectionMode || row.avatarTapEnabled
                    isGroup: !row.selectionMode && row.isGroup
                    mentionEnabled: !row.selectionMode && row.showSenderName
                    windowWidth: row.Window.width > 0 ? row.Window.width : row.width
                    listWidth: row.width
                    onReplyTap: row.replyTapped(row.replyMessageId)
                    onLongPressStart: (position) => row.optionsRequested(row.messageId, position)
                    onSecondaryTapDown: (position) => row.optionsRequested(row.messageId, position)
                    onDoubleTap: row.doubleTapped()
                    onMention: (senderId, senderName) => row.mentionRequested(senderId, senderName)
                }

                MouseArea {
                    objectName: "selectionArea"
                    anchors.fill: parent
                    visible: row.selectionMode
                    onClicked: row.selectionToggled(row.messageId)
                }
            }
        }
    }
}
