pragma ComponentBehavior: Bound

import QtQuick
import app

// The text bubble: the sender line of a run's first message, the quoted message, then the
// text with room kept beside its last line for the time stamp in the lower right corner.
// The kinds whose own bubbles come later use it too, with their preview line, dimmed.
Item {
    id: bubble

    // A map of "bubble", "text", "meta" (BubblePalette) and one of corner radii.
    property var palette: ({})
    property var radii: ({})
    property var textRuns: ({})
    property bool muted: false
    property bool isOutgoing: false
    property bool isEdited: false
    property string timeText
    property var statusIcon: ({})
    property real maxWidth: 240
    property bool showSender: false
    property string senderName
    property string senderNicknameColor
    property string senderEmojiAvatar
    property color senderColor
    property bool senderTapEnabled: false
    property bool hasReply: false
    property string replySenderName
    property string replyContent

    readonly property color textColor: palette.text ?? Theme.colors.textPrimary
    readonly property color metaColor: palette.meta ?? Theme.colors.textSecondary
    // The room kept beside the last line; wider where this font draws the stamp so wide that
    // (sitting 8 from the edge, inside the 12 of padding) it would touch the text: a gap of 6 stays.
    readonly property real reserve: Math.max(BubbleGeometry.timeReserve(isOutgoing, isEdited), timeLine.implicitWidth + 2)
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
        color: bubble.palette.bubble ?? Theme.colors.surfaceRaised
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
                senderName: bubble.senderName
                nicknameColor: bubble.senderNicknameColor
                emojiStatus: bubble.senderEmojiAvatar
                senderColor: bubble.senderColor
                tapEnabled: bubble.senderTapEnabled
                onTapped: bubble.senderTapped()
            }
        }

        Repeater {
            id: replySlot
            model: bubble.hasReply ? 1 : 0

            BubbleReplyPreview {
                objectName: "replyPreview"
                width: bubble.innerWidth
                bottomGap: 6
                maxWidth: bubble.innerMax
                senderName: bubble.replySenderName
                content: bubble.replyContent
                textColor: bubble.textColor
                accent: BubbleTints.replyAccent(bubble.isOutgoing)
                onTapped: bubble.replyTapped()
            }
        }

        BubbleRichText {
            id: richText
            width: bubble.innerWidth
            maxWidth: bubble.innerMax
            textRuns: bubble.textRuns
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
        timeText: bubble.timeText
        isEdited: bubble.isEdited
        isOutgoing: bubble.isOutgoing
        metaColor: bubble.metaColor
        statusIcon: bubble.statusIcon
    }
}
