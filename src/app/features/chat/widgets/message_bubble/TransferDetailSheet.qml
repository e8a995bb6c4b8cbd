pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A transfer opened from its card: amount and parties on the status's header, the details,
// and for the receiver of a pending transfer the return and accept buttons.
AppBottomSheet {
    id: sheet

    property alias card: model.card

    objectName: "transferDetailSheet"
    heightFraction: 0.65
    color: model.headerTop
    onOpened: model.firstFrameShown()

    headerContent: IconButton {
        objectName: "sheetClose"
        x: sheet.width - width - Theme.spacing.sm
        y: Theme.spacing.xs
        tip: "关闭"
        icon.source: "qrc:/app/assets/icons/close.svg"
        icon.color: Theme.wallet.onAccent
        onClicked: sheet.close()
    }

    TransferDetailViewModel {
        id: model
    }

    Item {
        anchors.fill: parent

        Rectangle {
            id: header

            width: parent.width
            height: headerColumn.height + Theme.spacing.xl
            gradient: Gradient {
                GradientStop { position: 0; color: model.headerTop }
                GradientStop { position: 1; color: model.headerBottom }
            }

            Column {
                id: headerColumn

                width: parent.width
                spacing: Theme.spacing.xs

                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.wallet.sheetPicture
                    height: width

                    Image {
                        id: picture

                        anchors.fill: parent
                        source: "qrc:/app/assets/stickers/zhuanzhang.png"
                        sourceSize.width: width * 2
                        sourceSize.height: height * 2
                    }

                    AppIcon {
                        anchors.fill: parent
                        visible: picture.status === Image.Error
                        glyph: "currency_yuan"
                        color: Theme.wallet.onAccent
                    }
                }

                AppText {
                    objectName: "transferAmount"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: model.amountText
                    color: Theme.wallet.onAccent
                    font.pixelSize: Theme.wallet.amountSize
                    font.weight: Font.Bold
                }

                AppText {
                    objectName: "transferParties"
                    width: parent.width - 2 * Theme.spacing.lg
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: model.partiesText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.wallet.onAccentMuted
                    font: Theme.bodyMedium.font
                }
            }
        }

        Rectangle {
            y: header.height
            width: parent.width
            height: parent.height - y
            color: Theme.wallet.card

            Column {
                x: Theme.spacing.lg
                y: Theme.spacing.sm
                width: parent.width - 2 * Theme.spacing.lg
                spacing: 0

                WalletDetailRow {
                    objectName: "rowStatus"
                    label: "当前状态"
                    value: model.statusText
                    valueColor: model.statusColor
                }

                WalletDetailRow {
                    objectName: "rowRemark"
                    visible: model.remarkText !== ""
                    label: "转账说明"
                    value: model.remarkText
                }

                WalletDetailRow {
                    objectName: "rowTime"
                    label: "转账时间"
                    value: model.timeText
                }

                WalletDetailRow {
                    objectName: "rowId"
                    label: "转账单号"
                    value: model.idText
                    divided: false
                }

                AppText {
                    objectName: "transferError"
                    width: parent.width
                    visible: text !== ""
                    topPadding: Theme.spacing.xs
                    text: model.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.wallet.failure
                    font: Theme.bodySmall.font
                }
            }

            Row {
                objectName: "transferActions"
                x: Theme.spacing.lg
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                spacing: Theme.spacing.sm
                visible: model.actionable

                AppButton {
                    objectName: "transferReturn"
                    width: (parent.width - parent.spacing) / 3
                    height: Theme.wallet.buttonHeight
                    kind: "outlined"
                    text: "退还"
                    enabled: !model.busy
                    onClicked: model.reject()
                }

                PrimaryButton {
                    objectName: "transferAccept"
                    width: (parent.width - parent.spacing) * 2 / 3
                    height: Theme.wallet.buttonHeight
                    text: "确认收款"
                    fill: Theme.wallet.success
                    busy: model.busy
                    Accessible.name: text
                    onClicked: model.accept()
                }
            }

            Rectangle {
                objectName: "transferAcceptedBar"
                x: Theme.spacing.lg
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                height: Theme.wallet.buttonHeight
                radius: Theme.wallet.boxRadius
                visible: model.accepted
                color: Theme.wallet.successTint

                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacing.xs

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        glyph: "check_circle_outline"
                        color: Theme.wallet.success
                    }

                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: model.acceptedBarText
                        color: Theme.wallet.success
                        font: Theme.bodyLarge.font
                    }
                }
            }
        }
    }
}
