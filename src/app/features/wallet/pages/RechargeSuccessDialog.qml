import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A manual order was taken: only "完成" closes it (and then the recharge page).
AppDialog {
    id: dialog

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.recharge.dialogRadius
    }
    footer: Item {}

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.recharge.successMark
            height: Theme.recharge.successMark
            radius: width / 2
            color: Theme.recharge.successTint

            AppIcon {
                anchors.centerIn: parent
                width: parent.width / 2
                height: parent.height / 2
                glyph: "check"
                color: Theme.recharge.success
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "充值申请已提交"
            font: Theme.titleMedium.font
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "等待管理员审核，通过后自动到账"
            color: Theme.recharge.caption
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "rechargeDoneButton"
            width: parent.width
            fill: Theme.recharge.accent
            text: "完成"
            Accessible.name: text
            focus: true
            onClicked: dialog.chosen(0)
        }
    }
}
