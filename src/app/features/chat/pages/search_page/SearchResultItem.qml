import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A chat or contact the search found: avatar, coloured name with its emoji status, and under
// it the chat's last message or the contact's user name.
AppListRow {
    id: row

    required property int index
    required property string title
    required property string avatar
    required property string colorKey
    required property string nicknameColor
    required property string premiumType
    required property string emojiStatus
    required property string subtitle

    signal tapped(int row)

    implicitHeight: 68
    text: title
    onClicked: row.tapped(row.index)

    AvatarWidget {
        id: avatarView
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 44
        name: row.title
        avatarUrl: row.avatar
        userId: row.colorKey
        premiumType: row.premiumType
    }

    Column {
        anchors.left: avatarView.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        Row {
            id: titleRow
            width: parent.width
            spacing: Theme.spacing.xs

            ColoredNameWidget {
                objectName: "resultTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, titleRow.width - (status.visible ? status.width + titleRow.spacing : 0))
                name: row.title
                nicknameColor: row.nicknameColor
                premiumType: row.premiumType
                fontSize: Theme.titleSmall.size
                fontWeight: Font.Medium
            }
            EmojiStatusWidget {
                id: status
                anchors.verticalCenter: parent.verticalCenter
                visible: row.emojiStatus.length > 0
                emoji: row.emojiStatus
                size: 18
            }
        }
        AppText {
            objectName: "resultSubtitle"
            width: parent.width
            visible: row.subtitle.length > 0
            text: row.subtitle
            color: Theme.colors.textSecondary
            font: Theme.bodySmall.font
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }
}
