pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Where to pay for the selected method: its QR picture (tap to enlarge), its account details
// with a copy button each, and its limits.
RechargeCard {
    id: card

    required property RechargeViewModel pageModel

    AppText {
        objectName: "paymentHeading"
        width: parent.width
        text: card.pageModel.paymentHeading
        font: Theme.titleSmall.font
        elide: Text.ElideRight
    }
    Column {
        width: parent.width
        visible: card.pageModel.qrPicture.length > 0
        spacing: Theme.spacing.xs

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.recharge.qrPicture
            height: Theme.recharge.qrPicture
            radius: Theme.recharge.chipRadius
            color: Theme.recharge.pictureTile

            MediaImage {
                id: qrImage

                objectName: "methodQrPicture"
                anchors.fill: parent
                source: card.pageModel.qrPicture
                fillMode: Image.PreserveAspectFit
                radius: Theme.recharge.chipRadius
                placeholderFill: Theme.recharge.pictureTile
                failureGlyph: ""
                failureText: "加载失败"
                failureColor: Theme.recharge.pictureFailure
                failureTextColor: Theme.recharge.pictureFailure
            }
            AbstractButton {
                objectName: "methodQrButton"
                anchors.fill: parent
                focusPolicy: Qt.StrongFocus
                Accessible.name: "点击查看大图"
                onClicked: card.pageModel.previewImage(card.pageModel.qrPicture)
            }
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "点击查看大图"
            color: Theme.recharge.secondaryText
            font: Theme.bodySmall.font
        }
    }
    Repeater {
        model: card.pageModel.accountRows

        RowLayout {
            id: accountRow

            required property labelledValue modelData
            required property int index

            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                objectName: "accountLabel" + accountRow.index
                Layout.preferredWidth: Theme.recharge.labelColumn
                Layout.alignment: Qt.AlignTop
                text: accountRow.modelData.label
                color: Theme.recharge.caption
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "accountValue" + accountRow.index
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                text: accountRow.modelData.value
                wrapMode: Text.WrapAnywhere
            }
            AppTextButton {
                objectName: "accountCopy" + accountRow.index
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: -Theme.textButtonPaddingVertical
                text: "复制"
                foreground: Theme.recharge.accent
                Accessible.name: "复制" + accountRow.modelData.label
                onClicked: card.pageModel.copy(accountRow.modelData.value, accountRow.modelData.label)
            }
        }
    }
    AppText {
        objectName: "limitLine"
        text: card.pageModel.limitLine
        color: Theme.recharge.secondaryText
        font: Theme.bodySmall.font
    }
}
