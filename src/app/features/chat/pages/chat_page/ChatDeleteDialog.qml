import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Confirms deleting the chats selected in edit mode: a red mark, the count in the title and
// cancel or delete. Deleting closes the dialog first.
AppDialog {
    id: dialog

    signal confirmed()

    width: Math.min(320, parent ? parent.width - 2 * Theme.spacing.xl : 320)
    buttons: [
        { text: "取消", role: "reject", name: "deleteCancelButton" },
        { text: "删除", role: "destructive", name: "deleteConfirmButton" }
    ]
    onAccepted: dialog.confirmed()

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            glyph: "delete"
            color: Theme.colors.destructive
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "聊天将从列表中移除，但不会删除聊天记录"
            wrapMode: Text.Wrap
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
        }
    }
}
