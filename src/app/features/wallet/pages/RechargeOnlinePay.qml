import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The online payment's buttons, enabled while there is an amount and no order runs.
Column {
    id: online

    required property RechargeViewModel pageModel

    width: parent ? parent.width : 0
    spacing: Theme.spacing.md

    AppText {
        width: parent.width
        text: online.pageModel.onlinePayNote
        color: Theme.recharge.caption
        wrapMode: Text.Wrap
    }
    Row {
        spacing: Theme.recharge.chipGap

        AppButton {
            objectName: "wechatPayButton"
            visible: online.pageModel.wechatShown
            kind: "outlined"
            text: "微信支付"
            enabled: online.pageModel.canSubmit
            onClicked: online.pageModel.startOnlinePay("wechat")
        }
        AppButton {
            objectName: "alipayButton"
            visible: online.pageModel.alipayShown
            kind: "outlined"
            text: "支付宝"
            enabled: online.pageModel.canSubmit
            onClicked: online.pageModel.startOnlinePay("alipay")
        }
    }
}
