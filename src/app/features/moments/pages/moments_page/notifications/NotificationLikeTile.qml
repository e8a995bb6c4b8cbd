import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A like on one of my moments: the liker's avatar with a red heart badge, "<name> 赞了你的动态"
// over the moment's brief, and the time at the right end.
AbstractButton {
    id: tile

    required property notificationTile tile
    property bool isDark: Theme.dark

    padding: Theme.spacing.md
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: tile.tile.name + " 赞了你的动态"

    background: Rectangle {
        radius: Theme.momentPages.tileRadius
        color: Theme.momentPages.cardFill

        StateLayer {
            anchors.fill: parent
            control: tile
            radius: Theme.momentPages.tileRadius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitHeight: Math.max(avatar.height, texts.implicitHeight)

        AvatarWidget {
            id: avatar

            objectName: "tileAvatar"
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.momentPages.likeTileAvatar
            name: tile.tile.name
            avatarUrl: tile.tile.avatarUrl
            userId: tile.tile.userId

            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: Theme.momentPages.likeBadge
                height: width
                radius: width / 2
                color: Theme.momentPages.liked
                border.width: 2
                border.color: Theme.momentPages.cardFill

                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.55
                    height: width
                    glyph: "favorite"
                    color: Theme.momentPages.onAccent
                }
            }
        }
        Column {
            id: texts

            anchors.left: avatar.right
            anchors.leftMargin: Theme.spacing.md
            anchors.right: time.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            Row {
                width: parent.width

                AppText {
                    id: likerName

                    objectName: "tileName"
                    width: Math.min(implicitWidth, parent.width - action.implicitWidth)
                    text: tile.tile.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.name.color
                }
                AppText {
                    id: action

                    anchors.baseline: likerName.baseline
                    text: " 赞了你的动态"
                    font: Theme.momentPages.body.font
                    color: Theme.momentPages.body.color
                }
            }
            AppText {
                objectName: "tileBrief"
                width: parent.width
                visible: text.length > 0
                text: tile.tile.brief
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.momentPages.meta.font
                color: Theme.momentPages.meta.color
            }
        }
        AppText {
            id: time

            objectName: "tileTime"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: tile.tile.timeText
            font: Theme.momentPages.meta.font
            color: Theme.momentPages.meta.color
        }
    }
}
