import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Adding points to the wallet: a manual order for one of the server's methods, with an
// optional payment screenshot and remark, or an online payment when the server offers one.
AppPage {
    id: root

    readonly property real contentWidth: Math.min(root.width, Theme.recharge.pageMaxWidth)

    objectName: "rechargePage"
    viewModel: pageModel
    title: "充值"
    centerTitle: true
    color: Theme.recharge.pageBackground

    RechargeViewModel {
        id: pageModel

        objectName: "rechargeViewModel"
    }

    AppSpinner {
        objectName: "rechargeLoading"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: pageModel.loading
    }

    Flickable {
        objectName: "rechargeScroll"
        anchors.fill: parent
        visible: !pageModel.loading
        contentHeight: column.height + 2 * Theme.spacing.lg
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            x: (parent.width - width) / 2
            y: Theme.spacing.lg
            width: root.contentWidth - 2 * Theme.spacing.lg
            spacing: Theme.recharge.sectionGap

            Rectangle {
                objectName: "rechargeNotice"
                width: parent.width
                visible: pageModel.rechargeNotice.length > 0
                height: noticeRow.implicitHeight + 2 * Theme.spacing.md
                radius: Theme.recharge.chipRadius
                color: Theme.recharge.noticeBackground

                Row {
                    id: noticeRow

                    x: Theme.spacing.md
                    y: Theme.spacing.md
                    width: parent.width - 2 * Theme.spacing.md
                    spacing: Theme.spacing.sm

                    AppIcon {
                        width: 18
                        height: 18
                        glyph: "info_outline"
                        color: Theme.recharge.noticeText
                    }
                    AppText {
                        objectName: "rechargeNoticeText"
                        width: parent.width - 18 - parent.spacing
                        text: pageModel.rechargeNotice
                        color: Theme.recharge.noticeText
                        wrapMode: Text.Wrap
                    }
                }
            }
            RechargeSection {
                objectName: "methodSection"
                visible: pageModel.hasMethods
                caption: "选择充值方式"

                RechargeMethodItem {
                    objectName: "methodRow"
                    width: parent.width
                    method: pageModel.selectedMethod
                    highlighted: pageModel.hasSelection
                    trailingGlyph: "chevron_right"
                    onClicked: methodSheet.open()
                }
            }
            RechargePaymentInfo {
                objectName: "paymentInfo"
                visible: pageModel.hasSelection
                pageModel: pageModel
            }
            RechargeSection {
                caption: "充值金额"

                RechargeAmountCard {
                    pageModel: pageModel
                    pageWidth: root.contentWidth
                }
            }
            RechargeSection {
                objectName: "onlinePaySection"
                visible: pageModel.onlinePayShown
                caption: "在线支付（微信 / 支付宝）"

                RechargeOnlinePay {
                    pageModel: pageModel
                }
            }
            RechargeSection {
                objectName: "proofSection"
                visible: pageModel.hasMethods
                caption: "付款凭证"

                RechargeProofArea {
                    pageModel: pageModel
                    onPickRequested: proofDialog.open()
                }
            }
            AppText {
                objectName: "balanceLine"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pageModel.balanceText
                color: Theme.recharge.caption
            }
            PrimaryButton {
                objectName: "rechargeSubmitButton"
                width: parent.width
                implicitHeight: Theme.recharge.buttonHeight
                fill: Theme.recharge.accent
                busy: pageModel.submitting
                enabled: pageModel.canSubmit
                text: pageModel.submitLabel
                Accessible.name: pageModel.submitLabel
                onClicked: pageModel.submit()
            }
        }
    }

    RechargeMethodSheet {
        id: methodSheet

        pageModel: pageModel
    }

    AvatarFileDialog {
        id: proofDialog

        objectName: "proofFileDialog"
        title: ""
        onAccepted: pageModel.pickProofImage(selectedFile)
    }
}
