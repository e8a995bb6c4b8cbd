import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Asks before the selected messages leave this device: a red bin, "删除 N 条消息" (the title),
// the warning, and "取消" beside the red "删除".
AppDialog {
    id: dialog

    property int count: 0

    message: "这些消息将从您的聊天记录中删除，且无法恢复"
    buttons: [
        { text: "取消", role: "reject", name: "deleteMessagesCancel" },
        { text: "删除", role: "destructive", name: "deleteMessagesConfirm" }
    ]

    Item {
        width: parent ? parent.width : 0
        implicitHeight: Theme.messageMenu.dialogIconCircle

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.messageMenu.dialogIconCircle
            height: width
            radius: width / 2
            color: Theme.messageMenu.dialogIconFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.messageMenu.dialogIcon
                height: width
                glyph: "delete_sweep"
                color: Theme.messageMenu.destructive
            }
        }
    }
}
