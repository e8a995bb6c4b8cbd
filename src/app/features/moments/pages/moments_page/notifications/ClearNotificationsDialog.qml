import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// Asks before the received notices are cleared: a card 80 % of the window wide that grows in
// from the centre with a slight overshoot over a darkened backdrop, holding a red cleaning
// icon, "清除全部通知", the warning, and "取消" beside the red "清除".
AppDialog {
    id: dialog

    objectName: "clearNotificationsDialog"
    width: parent ? parent.width * Theme.momentPages.dialogWidthFraction : 320
    title: "清除全部通知"
    message: "确定要清除所有收到的通知吗？\n此操作不可撤销。"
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

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.momentPages.dialogIcon
        height: width
        radius: width / 2
        color: Qt.alpha(Theme.momentPages.destructive, 0.12)

        AppIcon {
            anchors.centerIn: parent
            width: parent.width * 0.5
            height: width
            glyph: "cleaning"
            color: Theme.momentPages.destructive
        }
    }
}
