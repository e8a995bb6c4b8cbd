pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A voice message: the round play button, the wave filling as it plays, the duration (the
// position while playing) and the time. A tap anywhere plays or pauses it.
Item {
    id: bubble

    required property timelineRow row
    property var radii: ({})
    readonly property voiceBubble voice: row.voice
    readonly property color buttonColor: controller.playing ? voice.accent : Theme.messageMedia.voiceIdle

    implicitWidth: Math.max(Theme.messageMedia.voiceMinWidth, content.implicitWidth + 24)
    implicitHeight: content.implicitHeight + 20
    Accessible.role: Accessible.Button
    Accessible.name: (controller.playing ? "暂停语音 " : "播放语音 ") + controller.shownText

    VoiceBubbleController {
        id: controller
        objectName: "voiceController"
        voice: bubble.voice
    }

    BubbleShape {
        anchors.fill: parent
        color: bubble.row.palette.bubble
        topLeftRadius: bubble.radii.topLeft ?? 18
        topRightRadius: bubble.radii.topRight ?? 18
        bottomLeftRadius: bubble.radii.bottomLeft ?? 18
        bottomRightRadius: bubble.radii.bottomRight ?? 18
    }

    Row {
        id: content
        x: 12
        y: 10
        spacing: 10

        Rectangle {
            objectName: "voicePlayButton"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.messageMedia.voiceButton
            height: width
            radius: width / 2
            color: bubble.buttonColor

            Behavior on color {
                ColorAnimation { duration: Motion.duration(200) }
            }

            AppIcon {
                objectName: "voicePlayIcon"
                anchors.centerIn: parent
                width: 24
                height: 24
                glyph: controller.playing ? "pause" : "play_arrow"
                color: Theme.messageMedia.onVideo
            }
        }

        Column {
            spacing: 4

            VoiceWave {
                objectName: "voiceWave"
                heights: controller.barHeights
                playedBars: controller.playedBars
                playing: controller.playing
                activeColor: bubble.voice.accent
                inactiveColor: Qt.alpha(bubble.voice.accent, Theme.messageMedia.waveIdleOpacity)
            }

            Row {
                spacing: 8

                AppText {
                    objectName: "voiceDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    text: controller.shownText
                    color: Qt.alpha(bubble.row.palette.text, Theme.messageMedia.voiceTextOpacity)
                    font: Theme.messageMedia.voiceDuration.font
                }

                BubbleTimeLine {
                    anchors.verticalCenter: parent.verticalCenter
                    timeText: bubble.row.timeText
                    isOutgoing: bubble.row.isOutgoing
                    metaColor: bubble.row.palette.meta
                    statusIcon: bubble.row.statusIcon
                }
            }
        }
    }

    MouseArea {
        objectName: "voiceArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: controller.toggle()
    }
}
