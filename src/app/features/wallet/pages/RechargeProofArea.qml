import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The payment screenshot (pick, preview, remove) and the order's remark.
Column {
    id: proof

    required property RechargeViewModel pageModel

    signal pickRequested

    width: parent ? parent.width : 0
    spacing: Theme.spacing.md

    AbstractButton {
        id: pickArea

        objectName: "proofPickArea"
        width: parent.width
        height: Theme.recharge.proofEmptyHeight
        visible: proof.pageModel.proofPicture.length === 0
        enabled: !proof.pageModel.uploading
        focusPolicy: Qt.StrongFocus
        Accessible.name: "上传付款截图"
        onClicked: proof.pickRequested()

        background: Rectangle {
            radius: Theme.recharge.proofRadius
            color: Theme.recharge.proofTile
            border.width: pickArea.visualFocus ? 1 : 0
            border.color: Theme.recharge.accent
        }
        contentItem: Item {
            AppSpinner {
                objectName: "proofSpinner"
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: proof.pageModel.uploading
            }
            Column {
                anchors.centerIn: parent
                visible: !proof.pageModel.uploading

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spacing.xs

                    AppIcon {
                        width: 20
                        height: 20
                        glyph: "add_photo"
                        color: Theme.recharge.accent
                    }
                    AppText {
                        text: "上传付款截图"
                        color: Theme.recharge.accent
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "支持 jpg、png 格式"
                    color: Theme.recharge.secondaryText
                    font: Theme.bodySmall.font
                }
            }
        }
    }
    Item {
        width: parent.width
        height: Theme.recharge.proofHeight
        visible: proof.pageModel.proofPicture.length > 0

        MediaImage {
            objectName: "proofPicture"
            anchors.fill: parent
            source: proof.pageModel.proofPicture
            fillMode: Image.PreserveAspectCrop
            radius: Theme.recharge.proofRadius
            decodeBox: Qt.size(width, height)
        }
        AbstractButton {
            objectName: "proofPreviewButton"
            anchors.fill: parent
            focusPolicy: Qt.StrongFocus
            Accessible.name: "查看付款截图"
            onClicked: proof.pageModel.previewImage(proof.pageModel.proofPicture)
        }
        AbstractButton {
            objectName: "proofRemoveButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.spacing.xs
            width: Theme.recharge.removeSize
            height: Theme.recharge.removeSize
            focusPolicy: Qt.StrongFocus
            Accessible.name: "移除付款截图"
            onClicked: proof.pageModel.removeProof()

            background: Rectangle {
                radius: width / 2
                color: Theme.recharge.removeButton
            }
            contentItem: AppText {
                text: "×"
                color: Theme.recharge.onAccent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: Theme.spacing.sm

        AppIcon {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            glyph: "edit"
            color: Theme.recharge.caption
        }
        AppTextField {
            objectName: "remarkField"
            Layout.fillWidth: true
            filled: false
            placeholderText: "转账备注（选填）"
            text: proof.pageModel.remark
            onTextEdited: proof.pageModel.remark = text
        }
    }
}
