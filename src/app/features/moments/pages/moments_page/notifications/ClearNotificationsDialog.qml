import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// Asks before the received notices are cleared: a card 80 % of the window wide that grows in
// from the centre with a slight overshoot over a darkened backdrop, holding a red cleaning
// icon, "清除全部通知", the warning, and "取消" beside the red filled "清除".
AppDialog {
    id: dialog

    objectName: "clearNotificationsDialog"
    width: parent ? parent.width * Theme.momentPages.dialogWidthFraction : 320
    title: "清除全部通知"
    buttons: [
        { text: "取消", role: "reject", name: "clearNotificationsCancel" },
        { text: "清除", role: "destructive", name: "clearNotificationsConfirm" }
    ]

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0; to: 1; duration: Motion.duration(200); easing.type: Easing.OutBack }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(200) }
    }

    Overlay.modal: Rectangle {
        color: Theme.momentPages.scrim
    }

    background: Rectangle {
        radius: Theme.momentPages.dialogRadius
        color: Theme.momentPages.dialogFill
    }

    // The title goes under the icon, in the body.
    header: Item {}
    // "取消" takes the keyboard, never the clearing.
    onOpened: cancel.forceActiveFocus(Qt.TabFocusReason)

    footer: Row {
        leftPadding: Theme.spacing.xl
        bottomPadding: Theme.spacing.xl
        spacing: Theme.spacing.md

        AppButton {
            id: cancel

            objectName: "clearNotificationsCancel"
            width: (dialog.width - 2 * Theme.spacing.xl - Theme.spacing.md) / 2
            kind: "outlined"
            text: "取消"
            Accessible.name: text
            onClicked: dialog.choose(0)
        }
        AppButton {
            objectName: "clearNotificationsConfirm"
            width: (dialog.width - 2 * Theme.spacing.xl - Theme.spacing.md) / 2
            text: "清除"
            Accessible.name: text
            onClicked: dialog.choose(1)

            background: Rectangle {
                radius: height / 2
                color: Theme.momentPages.destructive
            }
        }
    }

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.momentPages.dialogIcon
            height: width
            radius: width / 2
            color: Theme.momentPages.destructive

            AppIcon {
                anchors.centerIn: parent
                width: parent.width * 0.5
                height: width
                glyph: "cleaning"
                color: Theme.momentPages.onAccent
            }
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.title
            font: Theme.momentPages.dialogTitle.font
            color: Theme.momentPages.dialogTitle.color
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "确定要清除所有收到的通知吗？\n此操作不可撤销。"
            font: Theme.momentPages.dialogText.font
            color: Theme.momentPages.dialogText.color
        }
    }
}
