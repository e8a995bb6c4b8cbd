import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call

// The ringing screen of an arriving call, over the page below (which still shows faintly
// through it): the caller's pulsing avatar, name and kind of call, "拒绝" and "接听".
AppPage {
    id: root

    required property var callId
    required property string callerName
    required property string callType
    required property string avatar
    required property string callerId

    objectName: "incomingCallPage"
    hasTopBar: false
    hasBack: false
    color: Theme.call.ringingScreen
    viewModel: pageModel
    focus: true

    IncomingCallPageViewModel {
        id: pageModel

        objectName: "incomingCallViewModel"
        window: root.Window.window
        callId: root.callId
        callerName: root.callerName
        callType: root.callType
        avatar: root.avatar
        callerId: root.callerId
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.lg

        Rectangle {
            id: halo

            objectName: "incomingAvatarHalo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 140
            height: 140
            radius: width / 2
            color: Theme.call.ringingHalo

            // 1.0 → 1.15 and back, 1.5 s each way.
            SequentialAnimation on scale {
                loops: Animation.Infinite
                running: Motion.enabled

                NumberAnimation {
                    from: 1
                    to: 1.15
                    duration: 1500
                    easing.type: Easing.InOutQuad
                }

                NumberAnimation {
                    from: 1.15
                    to: 1
                    duration: 1500
                    easing.type: Easing.InOutQuad
                }
            }

            AvatarWidget {
                anchors.centerIn: parent
                size: 108
                name: pageModel.callerName
                avatarUrl: pageModel.avatar
                userId: pageModel.callerId
            }
        }

        AppText {
            objectName: "incomingCallerName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: pageModel.callerName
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
                glyph: pageModel.isVideo ? "videocam" : "call"
                color: Theme.call.connected
            }

            AppText {
                objectName: "incomingStatus"
                text: pageModel.statusText
                color: Theme.call.connected
                font: Theme.bodyLarge.font
            }
        }

        Item {
            width: 1
            height: Theme.spacing.xxl
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60

            CallControlButton {
                objectName: "incomingRejectButton"
                size: Theme.call.answerControlSize
                glyph: "call_end"
                label: "拒绝"
                fill: Theme.call.hangUp
                iconColor: Theme.call.controlIcon
                glow: Qt.alpha(Theme.call.hangUp, 0.45)
                onClicked: pageModel.reject()
            }

            CallControlButton {
                objectName: "incomingAcceptButton"
                size: Theme.call.answerControlSize
                glyph: pageModel.answerGlyph
                label: "接听"
                fill: Theme.call.accept
                iconColor: Theme.call.controlIcon
                glow: Qt.alpha(Theme.call.accept, 0.45)
                onClicked: pageModel.accept()
            }
        }
    }
}
