import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The publish page's toolbar: emoji, album, camera, video, topic and "@", then the media chip
// and the text's length.
Rectangle {
    id: bar

    required property MomentPublishViewModel model

    signal album
    signal camera
    signal video
    signal topic
    signal mention

    implicitHeight: row.implicitHeight + Theme.spacing.sm
    height: implicitHeight
    color: Theme.momentPages.barFill

    Rectangle {
        width: parent.width
        height: Theme.dividerThickness
        color: Theme.momentPages.hairline
    }

    Row {
        id: row

        x: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        PublishToolButton {
            objectName: "toolEmoji"
            glyph: bar.model.showEmojiPanel ? "keyboard" : "emoji_emotions"
            label: "表情"
            isActive: bar.model.showEmojiPanel
            onClicked: bar.model.toggleEmojiPanel()
        }
        PublishToolButton {
            objectName: "toolAlbum"
            glyph: "photo_library"
            label: bar.model.albumLabel
            isDisabled: bar.model.albumDisabled
            onClicked: bar.album()
        }
        PublishToolButton {
            objectName: "toolCamera"
            glyph: "photo_camera"
            label: "拍照"
            isDisabled: bar.model.cameraDisabled
            onClicked: bar.camera()
        }
        PublishToolButton {
            objectName: "toolVideo"
            glyph: "videocam"
            label: bar.model.videoLabel
            isDisabled: bar.model.videoDisabled
            onClicked: bar.video()
        }
        PublishToolButton {
            objectName: "toolTopic"
            glyph: "tag"
            label: "话题"
            onClicked: bar.topic()
        }
        PublishToolButton {
            objectName: "toolMention"
            glyph: "alternate_email"
            label: "@"
            onClicked: bar.mention()
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.sm

        Rectangle {
            objectName: "momentMediaChip"
            visible: bar.model.mediaChip !== ""
            width: mediaRow.implicitWidth + Theme.spacing.md
            height: mediaRow.implicitHeight + Theme.spacing.xs
            radius: height / 2
            color: Theme.momentPages.accentSoft

            Row {
                id: mediaRow

                anchors.centerIn: parent
                spacing: Theme.spacing.xxs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.smallIcon + 2
                    height: width
                    glyph: bar.model.hasVideo ? "videocam" : "photo"
                    color: Theme.momentPages.accent
                }
                AppText {
                    objectName: "momentMediaChipText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.model.mediaChip
                    font: Theme.momentPages.chip.font
                    color: Theme.momentPages.accent
                }
            }
        }
        Rectangle {
            visible: bar.model.counter !== ""
            width: counter.implicitWidth + Theme.spacing.md
            height: counter.implicitHeight + Theme.spacing.xs
            radius: height / 2
            color: Theme.momentPages.fieldFill

            AppText {
                id: counter

                objectName: "momentPublishCounter"
                anchors.centerIn: parent
                text: bar.model.counter
                font: Theme.momentPublish.counter.font
                color: Theme.momentPublish.counter.color
            }
        }
    }
}
