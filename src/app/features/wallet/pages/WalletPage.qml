import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The wallet's home: the balance with its three actions, the server's notice, the recharge
// orders under review or decided, and the security card. The whole page can be pulled down to
// refresh, also when it is shorter than the window.
AppPage {
    id: root

    objectName: "walletPage"
    viewModel: pageModel
    title: "钱包"
    centerTitle: true
    color: Theme.walletHome.pageBackground

    WalletHomeViewModel {
        id: pageModel

        objectName: "walletHomeViewModel"
    }

    Flickable {
        id: scroll

        objectName: "walletScroll"
        anchors.fill: parent
        contentHeight: column.height + 2 * Theme.spacing.lg
        clip: true

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column

            x: (parent.width - width) / 2
            y: Theme.spacing.lg
            width: Math.min(root.width, Theme.walletHome.contentMaxWidth) - 2 * Theme.spacing.lg
            spacing: Theme.spacing.md

            Rectangle {
                objectName: "walletBalanceCard"
                width: parent.width
                height: balance.implicitHeight + 2 * Theme.spacing.lg
                radius: Theme.walletHome.cardRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.walletHome.balanceStart }
                    GradientStop { position: 1; color: Theme.walletHome.balanceEnd }
                }

                Column {
                    id: balance

                    x: Theme.spacing.lg
                    y: Theme.spacing.lg
                    width: parent.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    Row {
                        spacing: Theme.spacing.xs

                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "账户余额"
                            color: Theme.walletHome.onBalanceMuted
                        }
                        IconButton {
                            objectName: "walletEyeButton"
                            anchors.verticalCenter: parent.verticalCenter
                            icon.source: "qrc:/app/assets/icons/" + (pageModel.balanceVisible ? "visibility" : "visibility_off") + ".svg"
                            icon.color: Theme.walletHome.onBalanceMuted
                            tip: pageModel.balanceVisible ? "隐藏余额" : "显示余额"
                            onClicked: pageModel.toggleBalance()
                        }
                    }
                    Item {
                        width: parent.width
                        height: balanceFailure.visible ? balanceFailure.implicitHeight : Theme.walletHome.balanceSize * 1.4

                        AppSpinner {
                            objectName: "walletBalanceLoading"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.walletHome.balanceSize
                            height: width
                            visible: pageModel.balanceLoading
                            color: Theme.walletHome.onBalance
                        }
                        AppEmptyState {
                            id: balanceFailure

                            objectName: "walletBalanceFailure"
                            width: parent.width
                            visible: pageModel.balanceFailure.length > 0
                            topPadding: 0
                            bottomPadding: 0
                            failed: true
                            color: Theme.walletHome.onBalance
                            text: pageModel.balanceFailure
                        }
                        AppText {
                            objectName: "walletBalance"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            visible: !pageModel.balanceLoading && !balanceFailure.visible
                            text: pageModel.balanceText
                            color: Theme.walletHome.onBalance
                            font.pixelSize: Theme.walletHome.balanceSize
                            font.weight: Font.Bold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.walletHome.balanceSize / 2
                            elide: Text.ElideRight
                        }
                    }
                    RowLayout {
                        width: parent.width
                        spacing: Theme.spacing.sm

                        WalletActionButton {
                            objectName: "walletRechargeButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            glyph: "add_circle"
                            text: "充值"
                            onClicked: pageModel.openRecharge()
                        }
                        WalletActionButton {
                            objectName: "walletWithdrawButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            glyph: "account_balance"
                            text: "提现"
                            onClicked: pageModel.openWithdraw()
                        }
                        WalletActionButton {
                            objectName: "walletLedgerButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            glyph: "receipt_long"
                            text: "账单"
                            onClicked: pageModel.openTransactions()
                        }
                    }
                }
            }
            Rectangle {
                objectName: "walletNotice"
                width: parent.width
                visible: pageModel.notice.length > 0
                height: noticeRow.implicitHeight + 2 * Theme.spacing.md
                radius: Theme.walletHome.cardRadius
                color: Theme.walletHome.noticeBackground

                RowLayout {
                    id: noticeRow

                    x: Theme.spacing.md
                    y: Theme.spacing.md
                    width: parent.width - 2 * Theme.spacing.md
                    spacing: Theme.spacing.sm

                    AppIcon {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: Theme.spacing.xl
                        Layout.preferredHeight: Theme.spacing.xl
                        glyph: "megaphone"
                        color: Theme.walletHome.noticeText
                    }
                    AppText {
                        objectName: "walletNoticeText"
                        Layout.fillWidth: true
                        text: pageModel.notice
                        color: Theme.walletHome.noticeText
                        wrapMode: Text.Wrap
                    }
                }
            }
            Repeater {
                model: pageModel.orders

                WalletOrderCard {
                    onDismissed: id => pageModel.dismissOrder(id)
                }
            }
            WalletCard {
                objectName: "walletSecurityCard"
                padding: 0
                spacing: 0

                SettingsValueRow {
                    objectName: "walletPayPasswordRow"
                    width: parent.width
                    glyph: "lock"
                    text: "支付密码"
                    value: pageModel.payPasswordText
                    valueColor: Theme.walletHome.tone(pageModel.payPasswordTone)
                    onClicked: pageModel.openSetPayPassword()
                }
                RowDivider {}
                SettingsValueRow {
                    objectName: "walletAboutRow"
                    width: parent.width
                    glyph: "info_outline"
                    text: "关于钱包"
                    onClicked: pageModel.showAbout()
                }
            }
            Item {
                width: parent.width
                height: 40
            }
        }
    }

    PullToRefresh {
        target: scroll
        loading: pageModel.refreshing
        onRefresh: pageModel.refresh()
    }
}
