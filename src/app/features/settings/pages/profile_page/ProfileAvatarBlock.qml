import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The own avatar, the name in its colour and "set new photo"; the whole block opens the
// avatar's sheet.
AbstractButton {
    id: block

    required property ProfileViewModel model

    objectName: "profileAvatarBlock"
    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 2 * Theme.spacing.md
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: block.model.texts.set_new_photo ?? ""
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: block.model.changeAvatar()

    background: StateLayer {
        control: block
        radius: Theme.ownProfile.cardRadius
    }

    contentItem: Item { // qmllint disable deferred-property-id
        Column {
            id: column

            width: parent.width
            y: Theme.spacing.md
            spacing: Theme.spacing.sm

            AvatarWidget {
                objectName: "profileAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                size: Theme.ownProfile.avatarSize
                name: block.model.displayName
                avatarUrl: block.model.avatarUrl
                premiumType: block.model.premiumType
            }
            ColoredNameWidget {
                objectName: "profileName"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 2 * Theme.spacing.lg)
                name: block.model.displayName
                nicknameColor: block.model.nicknameColor
                premiumType: block.model.premiumType
                fontSize: Theme.ownProfile.nameSize
                fontWeight: Font.Bold
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: block.text
                color: Theme.ownProfile.accent
            }
        }
    }
}
