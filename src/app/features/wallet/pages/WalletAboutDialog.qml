import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// About the wallet: a click beside it closes it, as "我知道了" does.
AppDialog {
    id: dialog

    objectName: "walletAboutDialog"
    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.walletHome.dialogRadius
    }
    footer: Item {}

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        WalletIconTile {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.walletHome.successMark
            height: Theme.walletHome.successMark
            glyph: "account_balance_wallet"
            tone: "card"
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Lanmere钱包"
            font: Theme.titleMedium.font
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "v1.0.0"
            color: Theme.walletHome.caption
            font: Theme.bodySmall.font
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "本钱包仅用于应用内虚拟积分收发，不涉及真实资金交易。"
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "walletAboutOk"
            width: parent.width
            fill: Theme.walletHome.accent
            text: "我知道了"
            Accessible.name: text
            focus: true
            onClicked: dialog.chosen(0)
        }
    }
}
