import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The group's running meeting, under the pinned and announcement strips: a camera tile, the
// title and the host (or how to join), and "进入". Only the button reacts.
Rectangle {
    id: banner

    property ChatMeeting meeting

    implicitHeight: 52
    color: Theme.colors.successSoft

    Rectangle {
        id: tile

        x: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        radius: Theme.radius.sm
        color: Theme.colors.success

        AppIcon {
            anchors.centerIn: parent
            width: 16
            height: 16
            glyph: "videocam"
            color: Theme.colors.onAccent
        }
    }

    Column {
        anchors.left: tile.right
        anchors.leftMargin: Theme.spacing.sm + Theme.spacing.xxs
        anchors.right: enter.left
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        AppText {
            objectName: "meetingBannerTitle"
            width: parent.width
            text: banner.meeting ? banner.meeting.bannerTitle : ""
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.Bold
            color: Theme.colors.textPrimary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        AppText {
            objectName: "meetingBannerSubtitle"
            width: parent.width
            text: banner.meeting ? banner.meeting.bannerSubtitle : ""
            font: Theme.caption.font
            color: Theme.colors.textSecondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    AppButton {
        id: enter

        objectName: "meetingBannerEnter"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: 32
        kind: "tonal"
        glyph: "login"
        text: "进入"
        onClicked: banner.meeting.enterActiveMeeting()
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.outline
    }
}
