pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One to three emoji drawn large without a bubble: those of the animated table play, any
// other is its character from the colour emoji font at 0.8 of the box; the time line below.
Column {
    id: bubble

    required property timelineRow row
    property bool showSender: false
    property real maxWidth: 240

    readonly property real size: row.emojiSize

    signal senderTapped()

    spacing: Theme.spacing.xs

    Repeater {
        model: bubble.showSender ? 1 : 0

        BubbleSenderLine {
            x: 4
            maxWidth: bubble.maxWidth - 4
            senderName: bubble.row.senderName
            nicknameColor: bubble.row.senderNicknameColor
            emojiStatus: bubble.row.senderEmojiAvatar
            senderColor: bubble.row.senderColor
            tapEnabled: bubble.row.profileTapEnabled
            onTapped: bubble.senderTapped()
        }
    }

    Row {
        id: emojiRow
        x: bubble.row.isOutgoing ? bubble.width - width : 0

        Repeater {
            model: bubble.row.emojis

            Item {
                id: box
                objectName: "pureEmoji"
                required property var modelData
                readonly property bool animated: (modelData.asset ?? "") !== ""
                width: bubble.size
                height: bubble.size

                VisibleLottie {
                    anchors.fill: parent
                    visible: box.animated
                    asset: box.animated ? box.modelData.asset : ""
                    fallbackText: box.modelData.emoji ?? ""
                }

                Text {
                    objectName: "pureEmojiGlyph"
                    anchors.centerIn: parent
                    visible: !box.animated
                    text: box.animated ? "" : (box.modelData.emoji ?? "")
                    textFormat: Text.PlainText
                    font.family: "Noto Color Emoji"
                    font.pixelSize: 0.8 * bubble.size
                }
            }
        }
    }

    BubbleTimeLine {
        x: bubble.row.isOutgoing ? bubble.width - width : 0
        timeText: bubble.row.timeText
        isEdited: bubble.row.isEdited
        isOutgoing: bubble.row.isOutgoing
        metaColor: bubble.row.palette.meta
        statusIcon: bubble.row.statusIcon
    }
}
