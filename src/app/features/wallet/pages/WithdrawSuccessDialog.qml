import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The withdrawal was taken: only "完成" closes it (and then the withdraw page).
AppDialog {
    id: dialog

    required property string detail

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.walletHome.dialogRadius
    }
    footer: Item {}

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.walletHome.successMark
            height: Theme.walletHome.successMark
            radius: width / 2
            color: Theme.walletHome.successTint

            AppIcon {
                anchors.centerIn: parent
                width: parent.width / 2
                height: parent.height / 2
                glyph: "check"
                color: Theme.walletHome.tone("set")
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "提现申请已提交"
            font: Theme.titleMedium.font
        }
        AppText {
            objectName: "withdrawSuccessDetail"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.detail
            color: Theme.walletHome.caption
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "withdrawDoneButton"
            width: parent.width
            fill: Theme.walletHome.accent
            text: "完成"
            Accessible.name: text
            focus: true
            onClicked: dialog.chosen(0)
        }
    }
}
