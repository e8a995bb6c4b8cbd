import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// The call page's centred column: the peer's pulsing avatar, the name, the status (with its
// dots before the call connects, the duration after) and the buttons.
Rectangle {
    id: layout

    required property CallPageViewModel model
    property real pulse: 0

    color: Theme.call.screen

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.lg

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            // Grows by up to 5 % and snaps back each second while the call is not connected.
            scale: layout.model.pulsing ? 1 + 0.05 * layout.pulse : 1

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.call.avatarRing
            }

            AvatarWidget {
                anchors.centerIn: parent
                size: 96
                name: layout.model.peerName
                avatarUrl: layout.model.peerAvatar
                userId: layout.model.peerId
            }
        }

        AppText {
            objectName: "callPeerName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: layout.model.peerName
            color: Theme.call.text
            font: Theme.headlineSmall.font
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                glyph: layout.model.isVideo ? "videocam" : "call"
                color: layout.model.connected ? Theme.call.connected : Theme.call.pending
            }

            // The dots follow the status at once and keep three dots' width, so it does not
            // shift as they count.
            Row {
                anchors.verticalCenter: parent.verticalCenter

                AppText {
                    id: status

                    objectName: "callStatus"
                    text: layout.model.connected ? layout.model.durationText : layout.model.statusLabel
                    color: layout.model.connected ? Theme.call.connected : Theme.call.secondaryText
                    font: Theme.bodyLarge.font
                }

                AppText {
                    objectName: "callStatusDots"
                    width: maxDots.implicitWidth
                    visible: !layout.model.connected
                    text: layout.model.dots(layout.pulse)
                    color: Theme.call.secondaryText
                    font: status.font

                    AppText {
                        id: maxDots

                        visible: false
                        text: "..."
                        font: status.font
                    }
                }
            }
        }

        Item {
            width: 1
            height: Theme.spacing.xl
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.xl

            CallControlButton {
                objectName: "callMuteButton"
                glyph: layout.model.muteControl.glyph
                label: layout.model.muteControl.label
                highlighted: layout.model.muteControl.highlighted
                onClicked: layout.model.toggleMute()
            }

            CallControlButton {
                objectName: "callVideoButton"
                visible: layout.model.isVideo
                glyph: layout.model.videoControl.glyph
                label: layout.model.videoControl.label
                highlighted: layout.model.videoControl.highlighted
                onClicked: layout.model.toggleVideo()
            }

            CallControlButton {
                objectName: "callEndButton"
                glyph: "call_end"
                label: layout.model.endLabel
                fill: Theme.call.hangUp
                iconColor: Theme.call.controlIcon
                glow: Qt.alpha(Theme.call.hangUp, 0.45)
                onClicked: layout.model.endCall()
            }
        }
    }
}
