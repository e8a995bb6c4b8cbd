pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The outcome of an online payment, polled until the order is paid; then it counts down to
// the transaction list.
AppPage {
    id: root

    // The route's "out_trade_no"; "" when it names none.
    required property string outTradeNo
    readonly property color statusColor: Theme.recharge.statusColor(pageModel.status)

    objectName: "paymentResultPage"
    viewModel: pageModel
    title: "支付结果"
    centerTitle: true
    color: Theme.recharge.pageBackground
    onBack: pageModel.backToWallet()

    PaymentResultViewModel {
        id: pageModel

        objectName: "paymentResultViewModel"
        outTradeNo: root.outTradeNo
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 2 * Theme.spacing.xl)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        SoftShadow {
            anchors.fill: card
            radius: Theme.recharge.resultRadius
            color: Theme.recharge.resultShadow
            blur: 16
            offsetY: 4
        }
        Rectangle {
            id: card

            objectName: "paymentResultCard"
            x: (parent.width - width) / 2
            y: Math.max(Theme.spacing.xl, (root.height - height) / 2 - Theme.spacing.xxl)
            width: Math.min(Theme.recharge.resultMaxWidth, root.width - 2 * Theme.spacing.lg)
            height: content.implicitHeight + 2 * Theme.spacing.xl
            radius: Theme.recharge.resultRadius
            color: Theme.recharge.resultCard

            AppSpinner {
                objectName: "paymentResultLoading"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: pageModel.busy
            }
            ColumnLayout {
                id: content

                x: Theme.spacing.xl
                y: Theme.spacing.xl
                width: parent.width - 2 * Theme.spacing.xl
                spacing: Theme.spacing.md
                visible: !pageModel.busy

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Theme.recharge.statusCircle
                    Layout.preferredHeight: Theme.recharge.statusCircle
                    radius: width / 2
                    color: Theme.recharge.statusTintColor(pageModel.status)

                    AppIcon {
                        objectName: "statusIcon"
                        anchors.centerIn: parent
                        width: Theme.recharge.statusIcon
                        height: Theme.recharge.statusIcon
                        glyph: pageModel.statusIcon
                        color: root.statusColor
                    }
                }
                AppText {
                    objectName: "statusTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: pageModel.title
                    font: Theme.titleLarge.font
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "statusDescription"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: pageModel.description
                    color: Theme.recharge.caption
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "countdownLine"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: pageModel.countdownLine
                    color: root.statusColor
                }
                Rectangle {
                    objectName: "orderInfo"
                    Layout.fillWidth: true
                    visible: pageModel.hasOrder
                    implicitHeight: rows.implicitHeight + 2 * Theme.spacing.md
                    radius: Theme.recharge.chipRadius
                    color: Theme.recharge.infoBox

                    Column {
                        id: rows

                        x: Theme.spacing.md
                        y: Theme.spacing.md
                        width: parent.width - 2 * Theme.spacing.md
                        spacing: Theme.spacing.sm

                        Repeater {
                            model: pageModel.infoRows

                            RowLayout {
                                id: infoRow

                                required property labelledValue modelData
                                required property int index

                                width: parent.width
                                spacing: Theme.spacing.md

                                AppText {
                                    text: infoRow.modelData.label
                                    color: Theme.recharge.caption
                                }
                                AppText {
                                    objectName: "orderInfoValue" + infoRow.index
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignRight
                                    text: infoRow.modelData.value
                                    wrapMode: Text.WrapAnywhere
                                }
                            }
                        }
                    }
                }
                AppButton {
                    objectName: "transactionsButton"
                    Layout.fillWidth: true
                    implicitHeight: Theme.recharge.buttonHeight - Theme.spacing.sm
                    fill: Theme.recharge.transactionsFill(pageModel.status)
                    glyph: pageModel.transactionsIcon
                    text: pageModel.transactionsLabel
                    onClicked: pageModel.openTransactions()
                }
                AppButton {
                    objectName: "refreshButton"
                    Layout.fillWidth: true
                    kind: "outlined"
                    text: "刷新状态"
                    onClicked: pageModel.refresh()
                }
                AppButton {
                    objectName: "doneButton"
                    Layout.fillWidth: true
                    kind: "outlined"
                    text: pageModel.doneLabel
                    onClicked: pageModel.backToWallet()
                }
            }
        }
    }
}
