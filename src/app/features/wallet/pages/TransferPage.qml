import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Sending points to the other user of a private conversation; pops the transfer the server
// made, nothing when left any other way.
AppPage {
    id: root

    required property string receiverId
    required property string name
    required property var avatar

    objectName: "transferPage"
    viewModel: pageModel
    title: "转账"
    centerTitle: true
    color: Theme.wallet.pageBackground
    topBarColor: Theme.wallet.transferAccent
    titleColor: Theme.wallet.onAccent

    TransferViewModel {
        id: pageModel

        objectName: "transferViewModel"
        receiverId: root.receiverId
        name: root.name
        avatar: root.avatar
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content

            width: parent.width
            height: button.y + button.height + Theme.spacing.xl

            PaymentHeader {
                id: header

                objectName: "transferHeader"
                width: parent.width
                accent: Theme.wallet.transferAccent
                label: "转账给"
                name: pageModel.name
                avatarUrl: pageModel.avatarUrl
                balanceText: pageModel.balanceText
            }
            Rectangle {
                id: card

                objectName: "transferCard"
                anchors.top: header.bottom
                anchors.topMargin: -Theme.wallet.cardOverlap
                x: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                height: cardColumn.implicitHeight + 2 * Theme.spacing.lg
                radius: Theme.wallet.cardRadius
                color: Theme.wallet.card

                Column {
                    id: cardColumn

                    x: Theme.spacing.lg
                    y: Theme.spacing.lg
                    width: parent.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    AppText {
                        text: "转账金额"
                        color: Theme.colors.textSecondary
                        font: Theme.bodySmall.font
                    }
                    AmountRow {
                        width: parent.width
                        accent: Theme.wallet.transferAccent
                        amountText: pageModel.amountText
                        onClicked: pageModel.showAmountInput()
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.colors.separator
                    }
                    FormRow {
                        width: parent.width
                        glyph: "edit"
                        stretch: true

                        AppTextField {
                            objectName: "remarkField"
                            Layout.fillWidth: true
                            filled: false
                            placeholderText: "添加转账说明"
                            text: pageModel.remark
                            onTextEdited: pageModel.remark = text
                        }
                    }
                }
            }
            PayButton {
                id: button

                objectName: "transferButton"
                anchors.top: card.bottom
                anchors.topMargin: Theme.spacing.xl
                x: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                accent: Theme.wallet.transferAccent
                glyph: "send"
                text: pageModel.payLabel
                busy: pageModel.submitting
                enabled: pageModel.canPay
                onClicked: pageModel._transfer()
            }
        }
    }

    AmountKeypadSheet {
        keypad: pageModel.amountKeypad
        accent: Theme.wallet.transferAccent
    }
    PayPasswordSheet {
        dialog: pageModel.payDialog
    }
}
