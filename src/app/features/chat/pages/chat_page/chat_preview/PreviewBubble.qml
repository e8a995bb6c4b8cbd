pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One message of the preview: the large emoji form (an animation of the preview's table, else
// the value as large text) or a bubble, right for the user's own messages and left for
// others', with the sender's badge and name in groups and channels. Every value comes from
// the preview's message roles.
Item {
    id: root

    required property bool isOwn
    // The preview's colours, kept from when it opened.
    required property colorRoles colors
    required property string timeText
    required property bool emojiForm
    required property string emojiAsset
    required property string emojiText
    required property string text
    required property color bubbleColor
    required property color textColor
    required property bool showBadge
    required property string badgeLetter
    required property color senderColor
    required property bool showName
    required property string senderName

    property real maxBubbleWidth: 200

    implicitHeight: emojiForm ? emojiColumn.height : bubbleRow.height
    height: implicitHeight

    Column {
        id: emojiColumn

        objectName: "previewEmoji"
        visible: root.emojiForm
        x: root.isOwn ? root.width - width - 12 : 12
        spacing: Theme.spacing.xxs

        Item {
            width: 80
            height: 80

            VisibleLottie {
                anchors.fill: parent
                visible: root.emojiAsset !== ""
                asset: root.emojiAsset
                fallbackText: root.emojiText
            }
            Text {
                objectName: "previewEmojiText"
                anchors.fill: parent
                visible: root.emojiForm && root.emojiAsset === ""
                text: root.emojiText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                font.pixelSize: 0.6 * height
                color: root.colors.textPrimary
            }
        }
        PreviewTimeLine {
            x: root.isOwn ? parent.width - width : 0
            timeText: root.timeText
            isOwn: root.isOwn
            colour: root.colors.textPrimary
        }
    }

    Row {
        id: bubbleRow

        visible: !root.emojiForm
        layoutDirection: root.isOwn ? Qt.RightToLeft : Qt.LeftToRight
        x: 12
        width: root.width - 24
        spacing: 6

        Rectangle {
            objectName: "previewSenderBadge"
            visible: root.showBadge
            anchors.bottom: parent.bottom
            width: 26
            height: 26
            radius: width / 2
            color: root.senderColor

            Text {
                anchors.centerIn: parent
                text: root.badgeLetter
                textFormat: Text.PlainText
                font.pixelSize: Theme.caption.size
                font.weight: Font.DemiBold
                color: root.colors.onAccent
            }
        }

        Item {
            width: content.width + 24
            height: content.height + 14

            // Nearly square at the bottom corner on the sender's side.
            BubbleShape {
                anchors.fill: parent
                color: root.bubbleColor
                topLeftRadius: Theme.radius.lg
                topRightRadius: Theme.radius.lg
                bottomLeftRadius: root.isOwn ? Theme.radius.lg : Theme.radius.xs
                bottomRightRadius: root.isOwn ? Theme.radius.xs : Theme.radius.lg
            }

            Column {
                id: content

                x: 12
                y: 7
                width: Math.min(Math.max(nameLine.implicitWidth, body.implicitWidth, time.width),
                                root.maxBubbleWidth - 24)
                spacing: Theme.spacing.xxs

                Text {
                    id: nameLine

                    objectName: "previewSenderName"
                    visible: root.showName
                    width: parent.width
                    height: visible ? implicitHeight : 0
                    text: root.senderName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.labelSmall.size
                    font.weight: Font.DemiBold
                    color: root.senderColor
                }
                Text {
                    id: body

                    objectName: "previewText"
                    width: parent.width
                    text: root.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.labelMedium.size
                    color: root.textColor
                }
                PreviewTimeLine {
                    id: time

                    anchors.right: parent.right
                    timeText: root.timeText
                    isOwn: root.isOwn
                    colour: root.textColor
                }
            }
        }
    }
}
