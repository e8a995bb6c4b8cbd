import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// One result of the user search: a user with the chat button and, as the view says, the
// contact or pending marker or the add button; a group or channel with its member line and a
// chevron (joined) or the join button. A tap anywhere opens the result.
AppListRow {
    id: tile

    required property searchResultTileView view

    signal open
    signal add

    objectName: "searchResult_" + view.resultId
    text: view.name
    implicitHeight: Math.max(Theme.contacts.resultAvatarSize, texts.implicitHeight) + 2 * Theme.spacing.md
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    onClicked: tile.open()

    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: avatarBox

            width: Theme.contacts.resultAvatarSize
            height: width
            anchors.verticalCenter: parent.verticalCenter

            AvatarWidget {
                anchors.fill: parent
                name: tile.view.name
                avatarUrl: tile.view.avatar
                size: Theme.contacts.resultAvatarSize
                premiumType: tile.view.premiumType
            }
            Rectangle {
                objectName: "resultKindBadge"
                visible: tile.view.badgeGlyph !== ""
                width: Theme.contacts.resultBadgeIconSize + 6
                height: width
                radius: width / 2
                x: parent.width - width + 2
                y: parent.height - height + 2
                color: Theme.colors.surface

                AppIcon {
                    objectName: "resultKindIcon"
                    anchors.centerIn: parent
                    width: Theme.contacts.resultBadgeIconSize
                    height: width
                    glyph: tile.view.badgeGlyph
                    color: Theme.colors.accent
                }
            }
        }

        PremiumContainer {
            id: textBox

            x: avatarBox.width + Theme.spacing.md
            width: trailingRow.x - x - Theme.spacing.sm
            height: texts.implicitHeight + 2 * texts.y
            anchors.verticalCenter: parent.verticalCenter
            premiumType: tile.view.premiumType
            borderRadius: Theme.contacts.premiumRadius

            Column {
                id: texts

                x: tile.view.premiumType !== "" ? Theme.spacing.sm : 0
                y: tile.view.premiumType !== "" ? Theme.spacing.xs : 0
                width: parent.width - 2 * x
                spacing: Theme.spacing.xxs

                Row {
                    width: parent.width
                    spacing: Theme.spacing.xs
                    visible: tile.view.isUser

                    ColoredNameWidget {
                        width: Math.min(implicitWidth, parent.width - (emoji.visible ? emoji.width + parent.spacing : 0))
                        anchors.verticalCenter: parent.verticalCenter
                        name: tile.view.name
                        nicknameColor: tile.view.nicknameColor
                        premiumType: tile.view.premiumType
                        fontSize: Theme.contacts.resultName.size
                        fontWeight: Theme.contacts.resultName.weight
                    }
                    EmojiStatusWidget {
                        id: emoji

                        anchors.verticalCenter: parent.verticalCenter
                        visible: tile.view.emojiStatus !== ""
                        emoji: tile.view.emojiStatus
                        size: Theme.contacts.emojiStatusSize
                    }
                }
                AppText {
                    objectName: "resultName"
                    width: parent.width
                    visible: !tile.view.isUser
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: tile.view.name
                    font: Theme.contacts.resultName.font
                    color: Theme.contacts.resultName.color
                }
                AppText {
                    objectName: "resultUsername"
                    width: parent.width
                    visible: text !== ""
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: tile.view.usernameLine
                    font: Theme.contacts.resultUsername.font
                    color: Theme.contacts.resultUsername.color
                }
                AppText {
                    objectName: "resultMembers"
                    width: parent.width
                    visible: text !== ""
                    text: tile.view.memberLine
                    font: Theme.contacts.resultMeta.font
                    color: Theme.contacts.resultMeta.color
                }
                AppText {
                    objectName: "resultBio"
                    width: parent.width
                    visible: text !== ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: tile.view.bio
                    font: Theme.contacts.resultMeta.font
                    color: Theme.contacts.resultMeta.color
                }
            }
        }

        Row {
            id: trailingRow

            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs

            AppButton {
                objectName: "resultChat"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.isUser
                glyph: "chat_bubble_outline"
                text: "聊天"
                onClicked: tile.open()
            }
            IconButton {
                objectName: "resultIsContact"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.contactMark
                enabled: false
                icon.source: "qrc:/app/assets/icons/person.svg"
                icon.color: Theme.colors.textSecondary
                tip: "已是联系人"
            }
            IconButton {
                objectName: "resultPending"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.pendingMark
                enabled: false
                icon.source: "qrc:/app/assets/icons/hourglass.svg"
                icon.color: Theme.colors.textSecondary
                tip: "好友申请已发送"
            }
            IconButton {
                objectName: "resultAdd"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.addButton
                icon.source: "qrc:/app/assets/icons/person_add.svg"
                icon.color: Theme.colors.textSecondary
                tip: "添加到通讯录"
                background: Rectangle {
                    radius: width / 2
                    color: Theme.contacts.addButtonFill
                }
                onClicked: tile.add()
            }
            AppIcon {
                objectName: "resultChevron"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.chevron
                width: 20
                height: 20
                glyph: "chevron_right"
                color: Theme.colors.textSecondary
            }
            AppButton {
                objectName: "resultJoin"
                anchors.verticalCenter: parent.verticalCenter
                visible: tile.view.joinButton
                text: tile.view.joinText
                onClicked: tile.open()
            }
        }
    }
}
