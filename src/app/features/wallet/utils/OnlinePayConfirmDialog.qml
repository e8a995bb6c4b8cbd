import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Asks the user to confirm an online payment: "我已完成支付" reloads the wallet and stays open,
// busy, until the reload has ended; "稍后" closes it. A click beside it does nothing.
AppDialog {
    id: dialog

    property OnlinePayLaunchActions actions
    readonly property bool confirming: dialog.actions?.confirming ?? false

    title: "支付结果"
    message: "支付完成后请点击「我已完成支付」刷新余额。若未及时到账请稍后在钱包流水查看。"

    footer: RowLayout {
        spacing: Theme.spacing.sm

        Item {
            Layout.fillWidth: true
        }
        AppTextButton {
            objectName: "payLaterButton"
            Layout.bottomMargin: Theme.spacing.lg
            enabled: !dialog.confirming
            text: "稍后"
            Accessible.name: text
            onClicked: dialog.chosen(0)
        }
        PrimaryButton {
            objectName: "payDoneButton"
            Layout.bottomMargin: Theme.spacing.lg
            Layout.rightMargin: Theme.spacing.lg
            implicitHeight: Theme.spacing.xxl + Theme.spacing.xs
            fill: Theme.recharge.accent
            busy: dialog.confirming
            text: "我已完成支付"
            Accessible.name: text
            onClicked: dialog.actions?.confirmPaid()
        }
    }
}
