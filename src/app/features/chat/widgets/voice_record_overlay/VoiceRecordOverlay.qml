import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The recording bar in the input area's place: the cancel circle and "← 滑动取消", the pulsing
// time pill, the level meter and send. A horizontal drag anywhere on the bar more than 80 px to
// the left turns the circle red and cancels on release; the bar itself does not move.
Rectangle {
    id: bar

    // Given by the message list's bottom slot.
    property ChatDetailPageState page: null
    readonly property ChatVoiceRecord recorder: bar.page ? bar.page.voiceRecord : null
    readonly property bool willCancel: bar.recorder !== null && bar.recorder.willCancel

    implicitHeight: Theme.attachments.barHeight
    color: Theme.attachments.barFill

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.attachments.barBorder
    }

    DragHandler {
        id: drag

        property real last: 0

        objectName: "voiceBarDrag"
        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (active) {
                last = 0
            } else if (bar.recorder) {
                bar.recorder.dragEnded()
            }
        }
        onTranslationChanged: {
            if (!active || !bar.recorder)
                return
            bar.recorder.dragBy(translation.x - last)
            last = translation.x
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.lg
        anchors.rightMargin: Theme.spacing.lg
        spacing: Theme.spacing.md

        Item {
            Layout.preferredWidth: Theme.attachments.cancelCircleActive
            Layout.preferredHeight: Theme.attachments.cancelCircleActive

            Rectangle {
                id: cancelCircle

                objectName: "voiceCancelCircle"
                anchors.centerIn: parent
                width: bar.willCancel ? Theme.attachments.cancelCircleActive : Theme.attachments.cancelCircle
                height: width
                radius: width / 2
                color: bar.willCancel ? Theme.attachments.recordRed : Theme.attachments.cancelFill
                border.width: bar.willCancel ? Theme.attachments.cancelGlow / 4 : 0
                border.color: Qt.alpha(Theme.attachments.recordRed, 0.3)

                Behavior on width {
                    NumberAnimation { duration: Motion.duration(Theme.attachments.growDuration); easing.type: Easing.OutCubic }
                }
                Behavior on color {
                    ColorAnimation { duration: Motion.duration(Theme.attachments.growDuration) }
                }

                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.attachments.barIcon
                    height: width
                    glyph: "arrow_back"
                    color: Theme.colors.textSecondary
                    opacity: bar.willCancel ? 0 : 1

                    Behavior on opacity {
                        NumberAnimation { duration: Motion.duration(Theme.attachments.growDuration) }
                    }
                }
                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.attachments.barIcon
                    height: width
                    glyph: "close"
                    color: Theme.attachments.onRecord
                    opacity: bar.willCancel ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation { duration: Motion.duration(Theme.attachments.growDuration) }
                    }
                }
            }
        }

        AppText {
            objectName: "voiceCancelHint"
            text: bar.recorder ? bar.recorder.cancelHint : ""
            color: Theme.colors.textSecondary
            opacity: bar.willCancel ? 0 : 1

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(Theme.attachments.hintFadeDuration) }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        Rectangle {
            id: pill

            property real pulse: 0

            objectName: "voiceTimePill"
            implicitWidth: pillRow.implicitWidth + 2 * Theme.spacing.md
            implicitHeight: pillRow.implicitHeight + 2 * Theme.spacing.xs
            radius: height / 2
            color: Qt.alpha(Theme.attachments.recordRed,
                            Theme.attachments.pillMinOpacity + Theme.attachments.pillPulseOpacity * pulse)

            SequentialAnimation {
                loops: Animation.Infinite
                running: bar.visible

                NumberAnimation { target: pill; property: "pulse"; from: 0; to: 1; duration: Theme.attachments.pulseDuration }
                NumberAnimation { target: pill; property: "pulse"; from: 1; to: 0; duration: Theme.attachments.pulseDuration }
            }

            Row {
                id: pillRow

                anchors.centerIn: parent
                spacing: Theme.spacing.xs

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.attachments.dot
                    height: width
                    radius: width / 2
                    color: Theme.attachments.recordRed
                }
                AppText {
                    objectName: "voiceDuration"
                    text: bar.recorder ? bar.recorder.durationText : "00:00"
                    color: Theme.attachments.recordRed
                    font: Theme.labelLarge.font
                }
            }
        }

        Item {
            Layout.fillWidth: true
        }

        WaveformPainter {
            objectName: "voiceMeter"
            Layout.preferredWidth: Theme.attachments.meterWidth
            Layout.preferredHeight: Theme.attachments.meterHeight
            amplitude: bar.recorder ? bar.recorder.amplitude : 0
            color: Theme.attachments.recordAccent
        }

        AbstractButton {
            id: sendButton

            objectName: "voiceSendButton"
            Layout.preferredWidth: Theme.attachments.sendCircle
            Layout.preferredHeight: Theme.attachments.sendCircle
            focusPolicy: Qt.StrongFocus
            Accessible.name: "发送语音"
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: bar.recorder.sendTapped()

            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.attachments.barIcon
                    height: width
                    glyph: "send"
                    color: Theme.attachments.onRecord
                }
            }
            background: Rectangle {
                radius: width / 2
                color: Theme.attachments.recordAccent
                opacity: sendButton.down ? 0.8 : 1
                border.width: sendButton.visualFocus ? 2 : 0
                border.color: Theme.attachments.onRecord
            }
        }
    }
}
