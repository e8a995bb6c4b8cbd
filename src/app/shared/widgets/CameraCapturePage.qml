import QtQuick
import QtQuick.Controls
import QtMultimedia
import Lanmere.Core
import Lanmere.Kit

// The capture page: the camera's live preview full screen on black; "取消", the title and the
// next-camera button along the top; the shutter at the bottom, for a video with the recording's
// time above it. Esc cancels; Space or Enter works the focused shutter.
Item {
    id: page

    required property CameraCaptureHost host

    Popup {
        id: dialog

        objectName: "cameraCaptureDialog"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        padding: 0
        onClosed: page.host.cancel()

        Overlay.modal: Rectangle {
            color: Qt.alpha(Theme.colors.scrim, 1)
        }
        background: Rectangle {
            color: Qt.alpha(Theme.colors.scrim, 1)
        }

        contentItem: Item { // qmllint disable deferred-property-id
            VideoOutput {
                id: previewOutput

                objectName: "cameraCapturePreview"
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectFit
                Component.onCompleted: page.host.surface = previewOutput
            }

            AppSpinner {
                objectName: "cameraCaptureSpinner"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: !page.host.ready || page.host.busy
                color: Theme.colors.onScrim
            }

            Item {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 56

                AppTextButton {
                    objectName: "cameraCancel"
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    text: "取消"
                    foreground: Theme.colors.onScrim
                    Accessible.name: "取消"
                    onClicked: page.host.cancel()
                }
                AppText {
                    objectName: "cameraCaptureTitle"
                    anchors.centerIn: parent
                    text: page.host.title
                    color: Theme.colors.onScrim
                    font: Theme.titleLarge.font
                }
                IconButton {
                    objectName: "cameraSwitch"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    visible: page.host.canSwitch
                    icon.source: "qrc:/app/assets/icons/flip_camera.svg"
                    icon.color: Theme.colors.onScrim
                    tip: "切换摄像头"
                    onClicked: page.host.switchCamera()
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.xl
                spacing: Theme.spacing.md

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spacing.xs
                    visible: page.host.video

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: Theme.colors.destructive
                        visible: page.host.recording
                    }
                    AppText {
                        objectName: "cameraElapsed"
                        text: page.host.elapsed
                        color: Theme.colors.onScrim
                        font: Theme.bodyMedium.font
                    }
                }

                AbstractButton {
                    id: shutter

                    objectName: "cameraShutter"
                    anchors.horizontalCenter: parent.horizontalCenter
                    implicitWidth: 72
                    implicitHeight: 72
                    enabled: page.host.ready && !page.host.busy
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: page.host.shutterName
                    Keys.onReturnPressed: shutter.clicked()
                    Keys.onEnterPressed: shutter.clicked()
                    onClicked: page.host.shutter()
                    Component.onCompleted: shutter.forceActiveFocus()

                    background: Rectangle {
                        radius: width / 2
                        color: "transparent"
                        opacity: shutter.enabled ? 1 : 0.5
                        border.width: shutter.visualFocus ? 5 : 4
                        border.color: shutter.visualFocus ? Theme.colors.accent : Theme.colors.onScrim
                    }
                    contentItem: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: page.host.recording ? 28 : 56
                            height: width
                            radius: page.host.recording ? Theme.radius.xs : width / 2
                            opacity: shutter.pressed || !shutter.enabled ? 0.6 : 1
                            color: page.host.video ? Theme.colors.destructive : Theme.colors.onScrim
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: dialog.open()
}
