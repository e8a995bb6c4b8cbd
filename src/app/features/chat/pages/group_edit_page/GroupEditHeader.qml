import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The chat's avatar with its camera badge (a click opens the avatar sheet) beside the name.
Rectangle {
    id: header

    required property GroupEditViewModel model

    implicitHeight: Theme.groups.avatarSize + 2 * Theme.spacing.lg
    radius: Theme.groups.cardRadius
    color: Theme.groups.cardFill

    AbstractButton {
        id: avatarButton

        objectName: "groupEditAvatar"
        x: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.groups.avatarSize
        height: width
        focusPolicy: Qt.StrongFocus
        Accessible.name: "更换头像"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: header.model.changeAvatar()

        contentItem: AvatarWidget {
            objectName: "groupEditAvatarPicture"
            name: header.model.avatarName
            avatarUrl: header.model.avatarUrl
            userId: header.model.chatId
            size: Theme.groups.avatarSize
        }
        background: Rectangle {
            radius: width / 2
            color: "transparent"
            border.width: avatarButton.visualFocus ? 2 : 0
            border.color: Theme.groups.accent
        }

        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            z: 1 // over the picture
            width: Theme.groups.badgeSize
            height: width
            radius: width / 2
            color: Theme.groups.badgeFill
            border.width: 2
            border.color: Theme.groups.cardFill

            AppIcon {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                glyph: "photo_camera"
                color: Theme.groups.badgeIcon
            }
        }
    }

    AppTextField {
        objectName: "groupNameField"
        anchors.left: avatarButton.right
        anchors.leftMargin: Theme.spacing.lg
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        filled: false
        placeholderText: header.model.texts.nameHint
        font: Theme.groups.nameText.font
        text: header.model.name
        onTextEdited: header.model.name = text
        // A long name shows from its start until the user edits it.
        onTextChanged: if (!activeFocus) cursorPosition = 0
    }
}
