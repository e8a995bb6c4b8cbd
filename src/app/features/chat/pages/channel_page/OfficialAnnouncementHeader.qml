import QtQuick
import Lanmere.Core
import Lanmere.Kit

// What the official channel is, above its cards: the megaphone tile, the name, what it
// publishes and who may post.
Column {
    id: header

    required property string name

    topPadding: Theme.channelProfile.barHeight + Theme.spacing.xl
    bottomPadding: Theme.spacing.xl
    spacing: Theme.spacing.md

    MegaphoneTile {
        anchors.horizontalCenter: parent.horizontalCenter
    }
    AppText {
        objectName: "officialHeaderName"
        width: parent.width - 2 * Theme.spacing.xl
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: header.name
        font: Theme.channelProfile.headerTitle.font
        color: Theme.channelProfile.headerTitle.color
    }
    AppText {
        width: parent.width - 2 * Theme.spacing.xl
        anchors.horizontalCenter: parent.horizontalCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "重要通知、版本更新、活动公告都会在这里发布，请注意查看"
        font: Theme.channelProfile.headerBody.font
        color: Theme.channelProfile.headerBody.color
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: chip.implicitWidth + 2 * Theme.spacing.md
        height: chip.implicitHeight + Theme.spacing.sm
        radius: height / 2
        color: Theme.channelProfile.chipFill

        Row {
            id: chip

            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.channelProfile.footerIconSize
                height: width
                glyph: "lock"
                color: Theme.channelProfile.subtle
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "系统消息 · 仅官方可发布"
                font: Theme.channelProfile.chip.font
                color: Theme.channelProfile.chip.color
            }
        }
    }
}
