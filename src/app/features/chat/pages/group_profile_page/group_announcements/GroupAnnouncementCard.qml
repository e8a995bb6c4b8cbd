pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One announcement: the author's picture (or the person icon), name and time, the menu of its
// administrators, and the content as selectable plain text.
Rectangle {
    id: card

    required property announcementRow row
    property bool canManage: false

    signal editRequested
    signal deleteRequested

    objectName: "announcementCard"
    implicitHeight: body.implicitHeight + 2 * Theme.spacing.lg
    radius: Theme.groups.cardRadius
    color: Theme.groups.cardFill

    Column {
        id: body

        x: Theme.spacing.lg
        y: Theme.spacing.lg
        width: card.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.md

        Item {
            width: parent.width
            height: Theme.groups.authorAvatarSize

            Rectangle {
                id: portrait

                width: Theme.groups.authorAvatarSize
                height: width
                radius: width / 2
                color: Theme.groups.accentTint
                clip: true

                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.6
                    height: width
                    visible: picture.status !== Image.Ready
                    glyph: "person"
                    color: Theme.groups.accent
                }
                Image {
                    id: picture

                    objectName: "announcementAuthorPicture"
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: card.row.authorAvatar
                    sourceSize.width: width * Screen.devicePixelRatio
                    sourceSize.height: height * Screen.devicePixelRatio
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
            }
            Column {
                anchors.left: portrait.right
                anchors.leftMargin: Theme.spacing.md
                anchors.right: menuButton.left
                anchors.verticalCenter: parent.verticalCenter

                AppText {
                    objectName: "announcementAuthor"
                    width: parent.width
                    text: card.row.author
                    elide: Text.ElideRight
                    font: Theme.groups.author.font
                    color: Theme.groups.author.color
                }
                AppText {
                    objectName: "announcementTime"
                    width: parent.width
                    text: card.row.time
                    font: Theme.groups.tileSubtitle.font
                    color: Theme.groups.tileSubtitle.color
                }
            }
            IconButton {
                id: menuButton

                objectName: "announcementMenuButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: card.canManage ? implicitWidth : 0
                visible: card.canManage
                icon.source: "qrc:/app/assets/icons/more_vert.svg"
                icon.color: Theme.colors.textSecondary
                tip: "更多"
                onClicked: menu.openFor(menuButton, Qt.point(0, menuButton.height), false)
            }
        }
        TextEdit {
            objectName: "announcementContent"
            width: parent.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            text: card.row.content
            font: Theme.groups.content.font
            color: Theme.groups.content.color
            selectionColor: Theme.groups.accent
            selectedTextColor: Theme.colors.onAccent
            Accessible.name: text
        }
    }

    AppMenu {
        id: menu

        AppMenuItem {
            objectName: "announcementEdit"
            glyph: "edit"
            text: "编辑"
            onTriggered: card.editRequested()
        }
        AppMenuItem {
            objectName: "announcementDelete"
            glyph: "delete"
            destructive: true
            text: "删除"
            onTriggered: card.deleteRequested()
        }
    }
}
