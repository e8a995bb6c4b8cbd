pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The text bubble: the sender line of a run's first message, the quoted message, then the
// text with room kept beside its last line for the time stamp in the lower right corner.
// The kinds whose own bubbles come later use it too, with their preview line, dimmed.
Item {
    id: bubble

    required property timelineRow row
    // The corners (BubbleGeometry.cornerRadii).
    property var radii: ({})
    property bool muted: false
    property real maxWidth: 240
    property bool showSender: false
    // Read once from the row for the bubble's pieces.
    readonly property bubblePalette colors: row.palette

    readonly property color textColor: colors.text
    readonly property color metaColor: colors.meta
    // The room kept beside the last line; wider where this font draws the stamp so wide that
    // (sitting 8 from the edge, inside the 12 of padding) it would touch the text: a gap of 6 stays.
    readonly property real reserve: Math.max(BubbleGeometry.timeReserve(row.isOutgoing, row.isEdited), timeLine.implicitWidth + 2)
    readonly property real innerMax: Math.max(0, maxWidth - 24)
    readonly property real innerWidth: Math.min(innerMax, Math.max(senderWidth(), replyWidth(), richText.widest,
                                                                    richText.lastLineWidth + reserve))
    // The last line leaves no room for the time: it goes on a line of its own.
    readonly property bool timeBelow: richText.lastLineWidth + reserve > innerWidth + 0.5

    signal senderTapped()
    signal replyTapped()

    implicitWidth: innerWidth + 24

    // The sender line and the quote are made only for the bubbles that show them.
    function senderWidth(): real {
        if (senderSlot.count === 0)
            return 0;
        const line = senderSlot.itemAt(0) as BubbleSenderLine;
        return line ? line.implicitWidth : 0;
    }

    function replyWidth(): real {
        if (replySlot.count === 0)
            return 0;
        const strip = replySlot.itemAt(0) as BubbleReplyPreview;
        return strip ? strip.naturalWidth : 0;
    }
    implicitHeight: column.implicitHeight + 16 + (timeBelow ? timeLine.implicitHeight : 0)

    BubbleShape {
        anchors.fill: parent
        color: bubble.colors.bubble
        topLeftRadius: bubble.radii.topLeft ?? 18
        topRightRadius: bubble.radii.topRight ?? 18
        bottomLeftRadius: bubble.radii.bottomLeft ?? 18
        bottomRightRadius: bubble.radii.bottomRight ?? 18
    }

    Column {
        id: column
        x: 12
        y: 8
        width: bubble.innerWidth

        Repeater {
            id: senderSlot
            model: bubble.showSender ? 1 : 0

            BubbleSenderLine {
                bottomPadding: Theme.spacing.xs
                maxWidth: bubble.innerMax
                senderName: bubble.row.senderName
                nicknameColor: bubble.row.senderNicknameColor
                emojiStatus: bubble.row.senderEmojiAvatar
                senderColor: bubble.row.senderColor
                tapEnabled: bubble.row.profileTapEnabled
                onTapped: bubble.senderTapped()
            }
        }

        Repeater {
            id: replySlot
            model: bubble.row.hasReply ? 1 : 0

            BubbleReplyPreview {
                objectName: "replyPreview"
                width: bubble.innerWidth
                bottomGap: 6
                maxWidth: bubble.innerMax
                senderName: bubble.row.replySenderName
                content: bubble.row.replyContent
                textColor: bubble.textColor
                accent: BubbleTints.replyAccent(bubble.row.isOutgoing)
                onTapped: bubble.replyTapped()
            }
        }

        BubbleRichText {
            id: richText
            width: bubble.innerWidth
            maxWidth: bubble.innerMax
            textRuns: bubble.row.textRuns
            color: bubble.textColor
            muted: bubble.muted
        }
    }

    BubbleTimeLine {
        id: timeLine
        objectName: "bubbleTimeLine"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.sm
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        timeText: bubble.row.timeText
        isEdited: bubble.row.isEdited
        isOutgoing: bubble.row.isOutgoing
        metaColor: bubble.metaColor
        statusIcon: bubble.row.statusIcon
    }
}
