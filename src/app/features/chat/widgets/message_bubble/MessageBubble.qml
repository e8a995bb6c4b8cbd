pragma ComponentBehavior: Bound

import QtQuick
import app

// One message of the open conversation, as the message list's row describes it: own
// messages on the right and others on the left, runs of one sender set close together, the
// sender's avatar beside the last bubble of a run in groups and channels, the bubble of the
// message's kind with its reactions below. It keeps nothing of its own: every value comes from
// the row, and gestures go back to the list through its signals (an unconnected one does
// nothing).
Item {
    id: root

    // What MessageBubbleValues computes for the row.
    property string body: "text"
    property string previewText
    property var palette: ({})
    property var statusIcon: ({})
    property var pureEmoji: null
    property var textRuns: ({})
    property var reactions: []
    property color senderColor: Theme.colors.info
    // The row's own values.
    property bool isOutgoing: false
    property string timeText
    property bool isEdited: false
    property string senderId
    property string senderName
    property string senderAvatar
    property string senderNicknameColor
    property string senderEmojiAvatar
    property bool hasReply: false
    property string replySenderName
    property string replyContent
    // Where the message stands and what the conversation allows.
    property bool isFirstInGroup: true
    property bool isLastInGroup: true
    property bool showSenderName: false
    property bool avatarTapEnabled: true
    property bool isGroup: false
    // A long press on the avatar inserts a mention (not in private chats).
    property bool mentionEnabled: false
    // The room: the application window's width and the list's own.
    property real windowWidth: width
    property real listWidth: width

    readonly property bool avatarColumn: showSenderName && !isOutgoing
    readonly property real columnMaxWidth: BubbleGeometry.columnMaxWidth(windowWidth, listWidth, avatarColumn)
    readonly property var radii: BubbleGeometry.cornerRadii(isOutgoing, isFirstInGroup, isLastInGroup)
    readonly property bool senderLine: showSenderName && isFirstInGroup && !isOutgoing
    readonly property bool emojiOnly: body === "text" && pureEmoji !== null && pureEmoji !== undefined

    // Positions are in the window's coordinates, for a menu opened there.
    signal longPressStart(point position)
    signal secondaryTapDown(point position)
    signal doubleTap()
    signal replyTap()
    signal mention(string senderId, string senderName)

    implicitWidth: listWidth
    implicitHeight: BubbleGeometry.topSpacing(isFirstInGroup) + Math.max(column.height, avatarSlot.height)
                    + BubbleGeometry.bottomSpacing(isLastInGroup)

    function openSenderProfile() {
        if (root.avatarTapEnabled)
            Router.push(BubbleActions.senderProfileLocation(root.senderId, root.senderName, root.senderAvatar));
    }

    Item {
        id: avatarSlot
        objectName: "avatarColumn"
        x: 8
        y: BubbleGeometry.topSpacing(root.isFirstInGroup)
        visible: root.avatarColumn
        enabled: root.avatarColumn
        width: 32
        height: column.height

        // Made only beside the last bubble of a run; the others keep the empty column.
        Repeater {
            model: root.avatarColumn && root.isLastInGroup ? 1 : 0

            Item {
                width: 32
                height: 32
                y: avatarSlot.height - height

                AvatarWidget {
                    objectName: "senderAvatar"
                    size: 32
                    name: root.senderName
                    avatarUrl: root.senderAvatar
                    userId: root.senderId
                }

                MouseArea {
                    objectName: "avatarArea"
                    anchors.fill: parent
                    cursorShape: root.avatarTapEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: root.openSenderProfile()
                    onPressAndHold: {
                        if (!root.mentionEnabled)
                            return;
                        BubbleActions.mediumHaptic(root);
                        root.mention(root.senderId, root.senderName);
                    }
                }
            }
        }
    }

    // Long press, right click and double click anywhere on the bubble column belong to the
    // message; the pieces inside that take a tap of their own sit above it.
    MouseArea {
        objectName: "bubbleGestures"
        x: column.x
        y: column.y
        width: column.width
        height: column.height
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: mouse => {
            if (mouse.button === Qt.RightButton)
                root.secondaryTapDown(mapToItem(null, mouse.x, mouse.y));
        }
        onPressAndHold: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.longPressStart(mapToItem(null, mouse.x, mouse.y));
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.doubleTap();
        }
    }

    Column {
        id: column
        objectName: "bubbleColumn"
        x: root.isOutgoing ? root.width - 8 - width : 8 + (root.avatarColumn ? 40 : 0)
        y: BubbleGeometry.topSpacing(root.isFirstInGroup)
        spacing: Theme.spacing.xs

        // One of the two bodies, made only when shown.
        Repeater {
            model: root.emojiOnly ? 0 : 1

            TextBubble {
                objectName: root.body === "text" ? "textBubble" : "previewBubble"
                x: root.isOutgoing ? column.width - width : 0
                palette: root.palette
                radii: root.radii
                textRuns: root.body === "text" ? root.textRuns : ({ mode: "plain", text: root.previewText })
                muted: root.body !== "text"
                isOutgoing: root.isOutgoing
                isEdited: root.isEdited
                timeText: root.timeText
                statusIcon: root.statusIcon
                maxWidth: root.columnMaxWidth
                showSender: root.senderLine
                senderName: root.senderName
                senderNicknameColor: root.senderNicknameColor
                senderEmojiAvatar: root.senderEmojiAvatar
                senderColor: root.senderColor
                senderTapEnabled: root.avatarTapEnabled
                hasReply: root.hasReply && root.body === "text"
                replySenderName: root.replySenderName
                replyContent: root.replyContent
                onSenderTapped: root.openSenderProfile()
                onReplyTapped: root.replyTap()
            }
        }

        Repeater {
            model: root.emojiOnly ? 1 : 0

            EmojiBubble {
                objectName: "emojiBubble"
                x: root.isOutgoing ? column.width - width : 0
                info: root.pureEmoji
                palette: root.palette
                isOutgoing: root.isOutgoing
                isEdited: root.isEdited
                timeText: root.timeText
                statusIcon: root.statusIcon
                showSender: root.senderLine
                senderName: root.senderName
                senderNicknameColor: root.senderNicknameColor
                senderEmojiAvatar: root.senderEmojiAvatar
                senderColor: root.senderColor
                senderTapEnabled: root.avatarTapEnabled
                maxWidth: root.columnMaxWidth
                onSenderTapped: root.openSenderProfile()
            }
        }

        BubbleReactions {
            id: reactionsRow
            objectName: "reactionsRow"
            x: root.isOutgoing ? column.width - width : 0
            visible: root.reactions.length > 0
            width: implicitWidth
            maxWidth: root.columnMaxWidth
            chips: root.reactions
        }
    }
}
