import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// The root host of the avatar crop dialog: full screen on black, sliding up over 300 ms; only
// "取消" or a successful save closes it (a tap beside it does nothing).
Item {
    id: layer

    AvatarCropHost {
        id: host

        objectName: "avatarCropHost"

        view: cropView
    }

    Popup {
        id: dialog

        objectName: "avatarCropDialog"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        visible: host.active
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 0

        Overlay.modal: Rectangle {
            color: Qt.alpha(Theme.colors.scrim, 1)
        }
        enter: Transition {
            NumberAnimation { property: "y"; from: dialog.height; to: 0; duration: Motion.duration(300); easing.type: Easing.OutCubic }
        }
        background: Rectangle {
            color: Qt.alpha(Theme.colors.scrim, 1)
        }

        contentItem: ColumnLayout { // qmllint disable deferred-property-id
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 56

                AppTextButton {
                    objectName: "cropCancelButton"
                    width: 80
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "取消"
                    onClicked: host.cancel()
                    contentItem: AppText {
                        text: "取消"
                        color: Theme.colors.onScrim
                        font: Theme.bodyMedium.font
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
                AppText {
                    objectName: "cropTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 200)
                    text: host.title
                    color: Theme.colors.onScrim
                    font: Theme.titleLarge.font
                    elide: Text.ElideRight
                }
                AppTextButton {
                    objectName: "cropSaveButton"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: !host.busy
                    text: "保存"
                    onClicked: host.save()
                    contentItem: Item { // qmllint disable deferred-property-id
                        implicitWidth: saveLabel.implicitWidth
                        implicitHeight: saveLabel.implicitHeight

                        AppText {
                            id: saveLabel

                            anchors.centerIn: parent
                            visible: !host.busy
                            text: "保存"
                            color: Theme.colors.accent
                            font.pixelSize: Theme.bodyMedium.size
                            font.weight: Font.DemiBold
                        }
                        AppSpinner {
                            objectName: "cropSpinner"
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            visible: host.busy
                            color: Theme.colors.onScrim
                        }
                    }
                }
            }
            AvatarCropView {
                id: cropView

                objectName: "avatarCropView"
                Layout.fillWidth: true
                Layout.fillHeight: true

                AppSpinner {
                    anchors.centerIn: parent
                    visible: !cropView.ready
                    color: Theme.colors.onScrim
                }
            }
            AppText {
                Layout.fillWidth: true
                padding: 20
                horizontalAlignment: Text.AlignHCenter
                text: "拖动和缩放来调整头像"
                color: Qt.alpha(Theme.colors.onScrim, 0.6)
                font: Theme.bodySmall.font
            }
        }

        // The plain failure bar; the dialog stays for another try or "取消".
        Rectangle {
            objectName: "cropFailureBar"
            visible: host.error.length > 0
            x: 16
            width: parent.width - 32
            y: parent.height - height - 16
            height: failureText.implicitHeight + 28
            radius: Theme.radius.xs
            color: Qt.alpha(Theme.colors.onScrim, 0.2)

            AppText {
                id: failureText

                anchors.fill: parent
                anchors.margins: 14
                text: host.error
                color: Theme.colors.onScrim
                wrapMode: Text.Wrap
            }
        }
    }
}
