pragma ComponentBehavior: Bound

import QtQuick
import app

// One to three emoji drawn large without a bubble: those of the animated table play, any
// other is its character from the colour emoji font at 0.8 of the box; the time line below.
Column {
    id: bubble

    // A map of "count", "size" and "emojis" (BubbleEmoji::Info).
    property var info: ({})
    property var palette: ({})
    property bool isOutgoing: false
    property bool isEdited: false
    property string timeText
    property var statusIcon: ({})
    property bool showSender: false
    property string senderName
    property string senderNicknameColor
    property string senderEmojiAvatar
    property color senderColor
    property bool senderTapEnabled: false
    property real maxWidth: 240

    readonly property real size: info.size ?? 100

    signal senderTapped()

    spacing: Theme.spacing.xs

    Repeater {
        model: bubble.showSender ? 1 : 0

        BubbleSenderLine {
            x: 4
            maxWidth: bubble.maxWidth - 4
            senderName: bubble.senderName
            nicknameColor: bubble.senderNicknameColor
            emojiStatus: bubble.senderEmojiAvatar
            senderColor: bubble.senderColor
            tapEnabled: bubble.senderTapEnabled
            onTapped: bubble.senderTapped()
        }
    }

    Row {
        id: emojiRow
        x: bubble.isOutgoing ? bubble.width - width : 0

        Repeater {
            model: bubble.info.emojis ?? []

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
        x: bubble.isOutgoing ? bubble.width - width : 0
        timeText: bubble.timeText
        isEdited: bubble.isEdited
        isOutgoing: bubble.isOutgoing
        metaColor: bubble.palette.meta ?? Theme.colors.textSecondary
        statusIcon: bubble.statusIcon
    }
}
