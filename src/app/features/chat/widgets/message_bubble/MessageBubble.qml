pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One message of the open conversation, as its timeline row describes it: own messages on the
// right and others on the left, runs of one sender set close together, the sender's avatar
// beside the last bubble of a run in groups and channels, the body its row's delegate gives
// (the bubble of the message's kind) with the reactions below. It keeps nothing of its own:
// every value comes from the row, and gestures go back to the list through its signals (an
// unconnected one does nothing).
Item {
    id: root

    required property timelineRow row
    // The body: the bubble of the message's kind, laid out at the column's side.
    default property alias bodyData: bodyColumn.data
    // The room: the application window's width and the list's own.
    property real windowWidth: width
    property real listWidth: width

    readonly property bool avatarColumn: row.showSenderName && !row.isOutgoing
    readonly property real columnMaxWidth: BubbleGeometry.columnMaxWidth(windowWidth, listWidth, avatarColumn)
    readonly property var radii: BubbleGeometry.cornerRadii(row.isOutgoing, row.isFirstInGroup, row.isLastInGroup)
    readonly property bool senderLine: row.showSenderName && row.isFirstInGroup && !row.isOutgoing

    // Positions are in the window's coordinates, for a menu opened there.
    signal longPressStart(point position)
    signal secondaryTapDown(point position)
    signal doubleTap()
    signal replyTap()
    signal mention(string senderId, string senderName)

    implicitWidth: listWidth
    implicitHeight: BubbleGeometry.topSpacing(row.isFirstInGroup) + Math.max(column.height, avatarSlot.height)
                    + BubbleGeometry.bottomSpacing(row.isLastInGroup)

    function openSenderProfile() {
        if (root.row.profileTapEnabled)
            Router.push(BubbleActions.senderProfileLocation(root.row.senderId, root.row.senderName,
                                                            root.row.senderAvatar));
    }

    Item {
        id: avatarSlot
        objectName: "avatarColumn"
        x: 8
        y: BubbleGeometry.topSpacing(root.row.isFirstInGroup)
        visible: root.avatarColumn
        enabled: root.avatarColumn
        width: 32
        height: column.height

        // Made only beside the last bubble of a run; the others keep the empty column.
        Repeater {
            model: root.avatarColumn && root.row.isLastInGroup ? 1 : 0

            Item {
                width: 32
                height: 32
                y: avatarSlot.height - height

                AvatarWidget {
                    objectName: "senderAvatar"
                    size: 32
                    name: root.row.senderName
                    avatarUrl: root.row.senderAvatar
                    userId: root.row.senderId
                }

                MouseArea {
                    objectName: "avatarArea"
                    anchors.fill: parent
                    cursorShape: root.row.profileTapEnabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: root.openSenderProfile()
                    onPressAndHold: {
                        if (!root.row.mentionEnabled)
                            return;
                        BubbleActions.mediumHaptic(root);
                        root.mention(root.row.senderId, root.row.senderName);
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
        x: root.row.isOutgoing ? root.width - 8 - width : 8 + (root.avatarColumn ? 40 : 0)
        y: BubbleGeometry.topSpacing(root.row.isFirstInGroup)
        spacing: Theme.spacing.xs

        Column {
            id: bodyColumn
            x: root.row.isOutgoing ? column.width - width : 0
        }

        // Made only under a message with reactions.
        Repeater {
            model: root.row.reactions.length > 0 ? 1 : 0

            BubbleReactions {
                objectName: "reactionsRow"
                x: root.row.isOutgoing ? column.width - width : 0
                width: implicitWidth
                maxWidth: root.columnMaxWidth
                chips: root.row.reactions
            }
        }
    }
}
