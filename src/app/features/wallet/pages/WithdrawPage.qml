pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Withdrawing points: an amount, one of the server's methods with the payee form it defines,
// then the pay password.
AppPage {
    id: root

    objectName: "withdrawPage"
    viewModel: withdrawModel
    title: "提现"
    centerTitle: true
    color: Theme.walletHome.pageBackground

    WithdrawViewModel {
        id: withdrawModel

        objectName: "withdrawViewModel"
    }

    Flickable {
        objectName: "withdrawScroll"
        anchors.fill: parent
        contentHeight: column.height + 2 * Theme.spacing.lg
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            x: (parent.width - width) / 2
            y: Theme.spacing.lg
            width: Math.min(root.width, Theme.walletHome.contentMaxWidth) - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md

            WalletCard {
                RowLayout {
                    width: parent.width
                    spacing: Theme.spacing.md

                    WalletIconTile {
                        glyph: "account_balance_wallet"
                        tone: "card"
                    }
                    Column {
                        Layout.fillWidth: true

                        AppText {
                            text: "可提现余额"
                            color: Theme.walletHome.caption
                            font: Theme.bodySmall.font
                        }
                        AppText {
                            objectName: "withdrawBalance"
                            width: parent.width
                            text: withdrawModel.balanceText
                            font: Theme.titleLarge.font
                            elide: Text.ElideRight
                        }
                    }
                    AppTextButton {
                        objectName: "withdrawAllButton"
                        text: "全部提现"
                        Accessible.name: text
                        onClicked: withdrawModel.withdrawAll()
                    }
                }
            }
            WalletCard {
                AppText {
                    text: "提现金额"
                    color: Theme.walletHome.caption
                    font: Theme.bodySmall.font
                }
                RowLayout {
                    width: parent.width
                    spacing: Theme.spacing.xs

                    AppText {
                        text: "¥"
                        color: Theme.walletHome.accent
                        font: Theme.titleLarge.font
                    }
                    AppTextField {
                        objectName: "withdrawAmountField"
                        Layout.fillWidth: true
                        placeholderText: "0.00"
                        Accessible.name: "提现金额"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: withdrawModel.amountText
                        onTextEdited: withdrawModel.amountText = text
                        onAccepted: withdrawModel._submit()
                    }
                }
                AppText {
                    objectName: "withdrawLimits"
                    visible: withdrawModel.hasSelection
                    text: withdrawModel.limitLine
                    color: Theme.walletHome.caption
                    font: Theme.bodySmall.font
                }
            }
            WalletCard {
                AppText {
                    text: "提现方式"
                    color: Theme.walletHome.caption
                    font: Theme.bodySmall.font
                }
                WithdrawMethodDropdown {
                    pageModel: withdrawModel
                    onPickRequested: methodSheet.open()
                }
                RowDivider {
                    visible: withdrawModel.hasSelection
                }
                AppText {
                    objectName: "withdrawPayeeTitle"
                    visible: withdrawModel.hasSelection
                    text: "收款信息"
                    font: Theme.titleSmall.font
                }
                Repeater {
                    model: withdrawModel.fields

                    WithdrawFormField {
                        pageModel: withdrawModel
                    }
                }
            }
            PrimaryButton {
                objectName: "withdrawSubmitButton"
                width: parent.width
                implicitHeight: Theme.walletHome.buttonHeight
                fill: withdrawModel.canSubmit ? Theme.walletHome.accent : Theme.walletHome.disabledButton
                busy: withdrawModel.submitting
                enabled: withdrawModel.canSubmit
                text: withdrawModel.submitLabel
                Accessible.name: withdrawModel.submitLabel
                onClicked: withdrawModel._submit()
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: withdrawModel.hasSelection
                spacing: Theme.spacing.xs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.spacing.lg
                    height: Theme.spacing.lg
                    glyph: "info_outline"
                    color: Theme.walletHome.caption
                }
                AppText {
                    objectName: "withdrawDescription"
                    text: withdrawModel.selectedMethod.description
                    color: Theme.walletHome.caption
                    font: Theme.bodySmall.font
                }
            }
        }
    }

    WithdrawMethodSheet {
        id: methodSheet

        pageModel: withdrawModel
    }
    PayPasswordSheet {
        dialog: withdrawModel.payDialog
    }
}
