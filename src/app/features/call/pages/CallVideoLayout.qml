import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// A connected video call: the peer's picture over the whole window (or its placeholder), a top
// bar with the peer, the duration and the minimise button, the own preview at the lower right
// and the control bar at the bottom.
Rectangle {
    id: layout

    required property CallPageViewModel model

    color: Theme.call.videoScreen

    RtcVideoSurface {
        objectName: "callRemoteVideo"
        anchors.fill: parent
        visible: layout.model.remoteView !== null
        view: layout.model.remoteView
        fillColor: Theme.call.videoPlaceholderFill
        textColor: Theme.call.videoPlaceholderText
    }

    Column {
        objectName: "callRemotePlaceholder"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.md
        visible: layout.model.remoteView === null

        AvatarWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 80
            name: layout.model.peerName
            avatarUrl: layout.model.peerAvatar
            userId: layout.model.peerId

            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                radius: width / 2
                color: "transparent"
                border.width: 1
                border.color: Theme.call.avatarRing
            }
        }

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: layout.model.peerName
            color: Theme.call.text
            font: Theme.titleLarge.font
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                glyph: layout.model.remotePlaceholderGlyph
                color: Theme.call.secondaryText
            }

            AppText {
                objectName: "callRemotePlaceholderText"
                text: layout.model.remotePlaceholderText
                color: Theme.call.secondaryText
                font: Theme.bodyMedium.font
            }
        }
    }

    Rectangle {
        objectName: "callTopBar"
        width: parent.width
        height: 96
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.call.scrimEdge }
            GradientStop { position: 1; color: "transparent" }
        }

        AvatarWidget {
            id: topAvatar

            x: Theme.spacing.lg
            y: Theme.spacing.lg
            size: 40
            name: layout.model.peerName
            avatarUrl: layout.model.peerAvatar
            userId: layout.model.peerId
        }

        Column {
            anchors.left: topAvatar.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: minimizeButton.left
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: topAvatar.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                width: parent.width
                elide: Text.ElideRight
                text: layout.model.peerName
                color: Theme.call.text
                font: Theme.titleMedium.font
            }

            Row {
                spacing: Theme.spacing.xs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    glyph: "videocam"
                    color: Theme.call.connected
                }

                AppText {
                    objectName: "callVideoDuration"
                    text: layout.model.durationText
                    color: Theme.call.text
                    font: Theme.bodySmall.font
                }
            }
        }

        CallControlButton {
            id: minimizeButton

            objectName: "callMinimizeButton"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.lg
            anchors.verticalCenter: topAvatar.verticalCenter
            size: Theme.call.miniControlSize
            showsLabel: false
            glyph: "remove"
            label: "最小化"
            onClicked: layout.model.minimize()
        }
    }

    Rectangle {
        objectName: "callControlBar"
        anchors.bottom: parent.bottom
        width: parent.width
        height: controls.implicitHeight + 2 * Theme.spacing.xl
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.call.scrimEdge }
        }

        Row {
            id: controls

            anchors.centerIn: parent
            spacing: 24

            CallControlButton {
                objectName: "callMuteButton"
                size: Theme.call.compactControlSize
                glyph: layout.model.compactMuteControl.glyph
                label: layout.model.compactMuteControl.label
                highlighted: layout.model.compactMuteControl.highlighted
                onClicked: layout.model.toggleMute()
            }

            CallControlButton {
                objectName: "callVideoButton"
                size: Theme.call.compactControlSize
                glyph: layout.model.compactVideoControl.glyph
                label: layout.model.compactVideoControl.label
                highlighted: layout.model.compactVideoControl.highlighted
                onClicked: layout.model.toggleVideo()
            }

            CallControlButton {
                objectName: "callEndButton"
                size: Theme.call.compactControlSize
                glyph: "call_end"
                label: "挂断"
                fill: Theme.call.hangUp
                iconColor: Theme.call.controlIcon
                glow: Qt.alpha(Theme.call.hangUp, 0.45)
                onClicked: layout.model.endCall()
            }
        }
    }

    // Over the control bar's shade.
    Rectangle {
        objectName: "callLocalPreview"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 100
        width: Theme.call.previewWidth
        height: Theme.call.previewHeight
        radius: Theme.call.previewRadius
        clip: true
        color: Theme.call.videoPlaceholderFill

        RtcVideoSurface {
            objectName: "callLocalVideo"
            anchors.fill: parent
            visible: layout.model.localView !== null
            view: layout.model.localView
            fillColor: Theme.call.videoPlaceholderFill
            textColor: Theme.call.videoPlaceholderText
        }

        Column {
            anchors.centerIn: parent
            spacing: Theme.spacing.xs
            visible: layout.model.localView === null

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28
                height: 28
                glyph: "videocam_off"
                color: Theme.call.secondaryText
            }

            AppText {
                objectName: "callLocalPlaceholderText"
                text: layout.model.localPlaceholderText
                color: Theme.call.secondaryText
                font: Theme.bodySmall.font
            }
        }

        // Over the picture, which is drawn square.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: Theme.call.previewFrame
        }
    }
}
