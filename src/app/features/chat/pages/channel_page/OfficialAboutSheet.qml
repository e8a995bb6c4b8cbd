import QtQuick
import Lanmere.Core
import Lanmere.Kit

// What the official announcement channel is, with "我知道了" to close.
AppBottomSheet {
    id: sheet

    objectName: "officialAboutSheet"

    Column {
        width: sheet.width
        topPadding: Theme.spacing.md
        bottomPadding: Theme.spacing.xl
        spacing: Theme.spacing.md

        MegaphoneTile {
            anchors.horizontalCenter: parent.horizontalCenter
            size: Theme.channelProfile.aboutIconSize
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "关于官方公告"
            font: Theme.channelProfile.aboutTitle.font
            color: Theme.channelProfile.aboutTitle.color
        }
        AppText {
            objectName: "officialAboutBody"
            x: Theme.spacing.xl
            width: parent.width - 2 * Theme.spacing.xl
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "官方公告是系统级消息通道，用于发布重要通知、版本更新、活动信息等。\n\n此消息会自动出现在所有用户的聊天列表中，无法删除或退出。"
            font: Theme.channelProfile.headerBody.font
            color: Theme.channelProfile.headerBody.color
        }
        AppButton {
            objectName: "officialAboutDone"
            x: Theme.spacing.xl
            width: parent.width - 2 * Theme.spacing.xl
            text: "我知道了"
            onClicked: sheet.close()
        }
    }
}
