import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// One blocked user: the avatar, the name over "@username", and the unblock button.
Item {
    id: card

    required property blockedUser user
    property string unblockText

    signal unblock(int position)

    objectName: "blockedUser_" + user.position
    implicitHeight: box.height
    Accessible.role: Accessible.ListItem
    Accessible.name: user.nickname + " " + user.handle

    Rectangle {
        id: box

        x: Theme.privacy.blockedCardInset
        width: parent.width - 2 * Theme.privacy.blockedCardInset
        height: content.implicitHeight + 2 * Theme.spacing.md
        radius: Theme.privacy.blockedCardRadius
        color: Theme.privacy.blockedCard

        Row {
            id: content

            x: Theme.spacing.md
            y: Theme.spacing.md
            width: parent.width - 2 * Theme.spacing.md
            spacing: Theme.spacing.md

            AvatarWidget {
                id: avatar

                objectName: "blockedAvatar"
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.privacy.blockedAvatarSize
                name: card.user.nickname
                avatarUrl: card.user.avatar
                userId: card.user.id
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - avatar.width - button.width - 2 * content.spacing
                spacing: Theme.spacing.xxs

                AppText {
                    objectName: "blockedTitle"
                    width: parent.width
                    text: card.user.nickname
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.privacy.blockedTitleSize
                    font.weight: Font.Medium
                }
                AppText {
                    objectName: "blockedHandle"
                    width: parent.width
                    text: card.user.handle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.privacy.blockedHandleSize
                    color: Theme.colors.textSecondary
                }
            }
            AppTextButton {
                id: button

                objectName: "unblockButton"
                anchors.verticalCenter: parent.verticalCenter
                text: card.unblockText
                foreground: Theme.privacy.unblock
                Accessible.name: card.unblockText + " " + card.user.nickname
                onClicked: card.unblock(card.user.position)
            }
        }
    }
}
