import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The way to the own QR code: an accent square with the code's icon, the title, the line
// under it and a chevron, framed by a thin accent border.
AppListRow {
    id: row

    objectName: "profileQrCodeCard"
    x: Theme.spacing.lg
    width: parent ? parent.width - 2 * Theme.spacing.lg : 0
    implicitHeight: Theme.ownProfile.qrCardIcon + 2 * Theme.spacing.md
    leftPadding: Theme.spacing.md
    rightPadding: Theme.spacing.md
    text: "我的二维码"
    Accessible.description: "扫一扫添加好友"
    color: Theme.ownProfile.card

    background: Rectangle {
        radius: Theme.ownProfile.qrCardRadius
        color: Theme.ownProfile.card
        border.width: 1
        border.color: Theme.ownProfile.qrCardBorder

        StateLayer {
            anchors.fill: parent
            control: row
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Rectangle {
            id: badge

            anchors.verticalCenter: parent.verticalCenter
            width: Theme.ownProfile.qrCardIcon
            height: width
            radius: Theme.ownProfile.qrCardRadius
            color: Theme.ownProfile.accent

            AppIcon {
                anchors.centerIn: parent
                width: Theme.ownProfile.actionIcon
                height: width
                glyph: "qr_code"
                color: Theme.ownProfile.onAccent
            }
        }
        Column {
            anchors.left: badge.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: chevron.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                width: parent.width
                text: row.text
                elide: Text.ElideRight
                font: Theme.ownProfile.rowTitle.font
                color: Theme.ownProfile.rowTitle.color
            }
            AppText {
                width: parent.width
                text: row.Accessible.description
                elide: Text.ElideRight
                font: Theme.ownProfile.rowSubtitle.font
                color: Theme.ownProfile.rowSubtitle.color
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.lg + Theme.spacing.xs
            height: width
            glyph: "chevron_right"
            color: Theme.ownProfile.chevron
        }
    }
}
