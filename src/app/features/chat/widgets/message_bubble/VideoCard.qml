pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A video message as a card of the video's shape: the thumbnail (or the "视频" placeholder)
// shaded at the top and bottom, the play button (the upload disc while the own video uploads),
// the duration and size chips, and the time. A press shrinks it a little; a tap opens the
// player.
Item {
    id: card

    required property timelineRow row
    property var radii: ({})
    readonly property videoBubble video: row.video
    readonly property real topRadius: Math.max(radii.topLeft ?? 0, radii.topRight ?? 0)
    readonly property real bottomRadius: Math.max(radii.bottomLeft ?? 0, radii.bottomRight ?? 0)

    implicitWidth: video.card.width
    implicitHeight: video.card.height
    scale: area.pressed ? Theme.messageMedia.pressedScale : 1
    Accessible.role: Accessible.Button
    Accessible.name: "视频 " + video.durationText

    Behavior on scale {
        NumberAnimation { duration: Motion.duration(100) }
    }

    MediaImage {
        objectName: "videoThumbnail"
        anchors.fill: parent
        source: card.video.thumbnailSource
        corners: card.radii
        fillMode: Image.PreserveAspectCrop
        placeholderFill: Theme.messageMedia.videoPlaceholder
        emptyGlyph: "videocam"
        failureGlyph: "videocam"
        failureColor: Theme.messageMedia.videoPlaceholderContent
        failureText: "视频"
        failureTextColor: Theme.messageMedia.videoPlaceholderContent
    }

    // The shades: their clear ends need no corners, so one radius follows the card's.
    Rectangle {
        width: parent.width
        height: parent.height * 0.2
        radius: card.topRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.messageMedia.videoTopShade }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Rectangle {
        y: parent.height * 0.7
        width: parent.width
        height: parent.height * 0.3
        radius: card.bottomRadius
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.messageMedia.videoBottomShade }
        }
    }

    Repeater {
        model: card.video.uploading ? 1 : 0

        Rectangle {
            objectName: "videoUploadDisc"
            anchors.centerIn: parent
            width: Theme.messageMedia.playDiscSize
            height: width
            radius: width / 2
            color: Theme.messageMedia.mediaScrim

            AppProgressRing {
                anchors.centerIn: parent
                width: Theme.messageMedia.uploadRing
                height: width
                value: card.video.uploadProgress
                color: Theme.messageMedia.onVideo
                trackColor: Theme.messageMedia.onVideoTrack
            }

            AppText {
                objectName: "videoUploadText"
                anchors.centerIn: parent
                text: card.video.uploadText
                color: Theme.messageMedia.onVideo
                font: Theme.messageMedia.uploadText.font
            }
        }
    }

    Repeater {
        model: card.video.uploading ? 0 : 1

        Rectangle {
            objectName: "videoPlayButton"
            anchors.centerIn: parent
            width: area.pressed ? Theme.messageMedia.playDiscPressedSize : Theme.messageMedia.playDiscSize
            height: width
            radius: width / 2
            color: area.pressed ? Theme.messageMedia.playDiscPressed : Theme.messageMedia.playDisc

            Behavior on width {
                NumberAnimation { duration: Motion.duration(150) }
            }

            AppIcon {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2
                width: area.pressed ? 32 : 36
                height: width
                glyph: "play_arrow"
                color: Theme.messageMedia.playGlyph
            }
        }
    }

    VideoChip {
        objectName: "videoDurationChip"
        x: 8
        y: 8
        visible: card.video.durationText !== ""
        glyph: "play_arrow"
        text: card.video.durationText
    }

    VideoChip {
        objectName: "videoSizeChip"
        x: parent.width - width - 8
        y: 8
        visible: card.video.sizeText !== ""
        text: card.video.sizeText
    }

    BubbleTimeLine {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        timeText: card.row.timeText
        isOutgoing: card.row.isOutgoing
        metaColor: Theme.messageMedia.onVideo
        statusIcon: card.video.statusIcon
    }

    MouseArea {
        id: area
        objectName: "videoArea"
        anchors.fill: parent
        enabled: card.video.videoReference !== ""
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: BubbleKindTaps.openVideo(card, card.video.videoReference, card.video.isLocal,
                                            card.video.thumbnailReference)
    }
}
