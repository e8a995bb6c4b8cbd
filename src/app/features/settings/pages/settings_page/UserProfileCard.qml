pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The signed-in user at the top of the settings home: the avatar, the name in its chosen
// colour with the emoji status (or a placeholder) after it, and the handle. A click opens the
// profile editor; the status opens the status sheet.
AbstractButton {
    id: card

    property bool embedded: false
    // What the status sheet's backdrop blurs.
    property Item backdropSource: null

    objectName: "settingsProfileCard"
    implicitHeight: Math.max(Theme.settingsHome.avatarSize, texts.implicitHeight) + 2 * Theme.spacing.lg
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    text: cardModel.displayName
    Accessible.name: cardModel.displayName
    Accessible.description: cardModel.handle
    onClicked: cardModel.openProfile()

    ProfileCardViewModel {
        id: cardModel

        embedded: card.embedded
    }

    background: Rectangle {
        radius: Theme.settingsHome.groupRadius
        color: Theme.colors.surface

        StateLayer {
            anchors.fill: parent
            control: card
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        AvatarWidget {
            id: avatar

            objectName: "settingsProfileAvatar"
            x: Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.settingsHome.avatarSize
            name: cardModel.displayName
            avatarUrl: cardModel.avatarUrl
            userId: cardModel.userId
        }
        Column {
            id: texts

            anchors.left: avatar.right
            anchors.leftMargin: Theme.spacing.lg
            anchors.right: chevron.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs

            Row {
                width: parent.width
                spacing: Theme.spacing.sm

                ColoredNameWidget {
                    id: name

                    objectName: "settingsProfileName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - status.width - parent.spacing)
                    name: cardModel.displayName
                    nicknameColor: cardModel.nicknameColor
                    fontSize: Theme.settingsHome.nameSize
                    fontWeight: Font.DemiBold
                }
                AbstractButton {
                    id: status

                    objectName: "settingsEmojiStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(Theme.settingsHome.statusSize, shownStatus.implicitWidth)
                    height: Theme.settingsHome.statusSize
                    visible: cardModel.signedIn
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    Accessible.name: cardModel.sheetTitle
                    ToolTip.visible: hovered
                    ToolTip.text: cardModel.sheetTitle
                    onClicked: {
                        cardModel.statusSheetOpening()
                        statusSheet.open()
                    }

                    background: StateLayer {
                        control: status
                        radius: Theme.settingsHome.statusPlaceholderRadius
                    }
                    contentItem: Item { // qmllint disable deferred-property-id
                        EmojiStatusWidget {
                            id: shownStatus

                            anchors.centerIn: parent
                            emoji: cardModel.emojiStatus
                            size: Theme.settingsHome.statusSize
                            textSize: Theme.settingsHome.statusTextSize
                        }
                        Rectangle {
                            objectName: "settingsEmojiStatusPlaceholder"
                            anchors.fill: parent
                            visible: cardModel.emojiStatus.length === 0
                            radius: Theme.settingsHome.statusPlaceholderRadius
                            color: Theme.settingsHome.statusPlaceholderFill

                            AppIcon {
                                anchors.centerIn: parent
                                width: Theme.settingsHome.statusPlaceholderIconSize
                                height: width
                                glyph: "emoji_emotions"
                                color: Theme.settingsHome.statusPlaceholderIcon
                            }
                        }
                    }
                }
            }
            AppText {
                objectName: "settingsProfileHandle"
                width: parent.width
                visible: text.length > 0
                text: cardModel.handle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodyMedium.font
                color: Theme.colors.textSecondary
            }
        }
        AppIcon {
            id: chevron

            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.md
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.xl
            height: width
            glyph: "chevron_right"
            color: Theme.colors.textMuted
        }
    }

    EmojiStatusSheet {
        id: statusSheet

        cardModel: cardModel
        backdropSource: card.backdropSource
    }
}
