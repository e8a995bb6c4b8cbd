import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One contact of the add-member sheet: the avatar (with a check mark when picked), the
// coloured name with its emoji status, the handle below, and the pick circle at the end.
AppListRow {
    id: row

    required property int index
    required property string userId
    required property string name
    required property string avatar
    required property string nicknameColor
    required property string emojiAvatar
    required property string handle
    required property bool selected

    signal toggled(string userId)

    objectName: "addMemberRow"
    width: ListView.view ? ListView.view.width : implicitWidth
    text: row.name
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    topPadding: Theme.spacing.sm
    bottomPadding: Theme.spacing.sm
    implicitHeight: Math.max(avatar.height, texts.implicitHeight) + topPadding + bottomPadding
    Accessible.checkable: true
    Accessible.checked: row.selected
    onClicked: row.toggled(row.userId)

    contentItem: Item { // qmllint disable deferred-property-id
        AvatarWidget {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            name: row.name
            avatarUrl: row.avatar
            userId: row.userId
            size: Theme.groupProfile.candidateAvatarSize

            Rectangle {
                visible: row.selected
                x: parent.width - width * 0.8
                y: parent.height - height * 0.8
                width: Theme.groupProfile.checkSize * 0.8
                height: width
                radius: width / 2
                color: Theme.colors.accent
                border.width: 2
                border.color: Theme.profile.pageSurface

                AppIcon {
                    anchors.centerIn: parent
                    width: parent.width * 0.7
                    height: width
                    glyph: "check"
                    color: Theme.colors.onAccent
                }
            }
        }
        Column {
            id: texts

            x: avatar.width + Theme.spacing.md
            width: mark.x - x - Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            Row {
                width: parent.width
                spacing: Theme.spacing.xs

                ColoredNameWidget {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - emoji.width - parent.spacing)
                    name: row.name
                    nicknameColor: row.nicknameColor
                    fontSize: Theme.groupProfile.memberName.size
                }
                EmojiStatusWidget {
                    id: emoji

                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.emojiAvatar.length > 0
                    width: visible ? implicitWidth : 0
                    emoji: row.emojiAvatar
                    size: 16
                }
            }
            AppText {
                visible: row.handle.length > 0
                width: parent.width
                elide: Text.ElideRight
                text: row.handle
                font: Theme.groupProfile.status.font
                color: Theme.groupProfile.subtle
            }
        }
        Rectangle {
            id: mark

            objectName: "addMemberMark"
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.groupProfile.checkSize
            height: width
            radius: width / 2
            color: row.selected ? Theme.colors.accent : "transparent"
            border.width: row.selected ? 0 : 2
            border.color: Theme.groupProfile.unchecked

            AppIcon {
                anchors.centerIn: parent
                visible: row.selected
                width: parent.width * 0.7
                height: width
                glyph: "check"
                color: Theme.colors.onAccent
            }
        }
    }
}
