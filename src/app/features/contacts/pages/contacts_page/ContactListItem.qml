import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One contact: the avatar with its online dot (which opens the profile), the name with the
// emoji status and the official mark, and the status line; the rest of the row opens the
// chat. A divider, indented past the avatar, separates it from the next row of its section.
AppListRow {
    id: row

    required property int index
    required property string contactId
    required property string userId
    required property string name
    required property string avatar
    required property string nicknameColor
    required property string premiumType
    required property string emojiStatus
    required property bool official
    required property bool online
    required property string statusText
    required property bool statusOnline
    required property bool divider
    // The ring around the online dot.
    property color pageColor: Theme.colors.surface

    signal openChat
    signal openProfile

    objectName: "contact_" + contactId
    text: name
    // A contact without a name is told apart by its id.
    Accessible.name: name !== "" ? name : userId
    implicitHeight: Theme.contacts.avatarSize + 2 * Theme.spacing.md
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.xxl
    onClicked: row.openChat()

    contentItem: Item { // qmllint disable deferred-property-id
        Item {
            id: avatarBox

            objectName: "contactAvatar"
            width: Theme.contacts.avatarSize
            height: width
            anchors.verticalCenter: parent.verticalCenter

            AvatarWidget {
                anchors.fill: parent
                name: row.name
                avatarUrl: row.avatar
                userId: row.userId
                size: Theme.contacts.avatarSize
                premiumType: row.premiumType
            }
            Rectangle {
                objectName: "onlineDot"
                visible: row.online
                width: Theme.contacts.onlineDotSize + 2 * Theme.contacts.onlineDotRing
                height: width
                radius: width / 2
                x: parent.width - width + Theme.contacts.onlineDotRing
                y: parent.height - height + Theme.contacts.onlineDotRing
                color: Theme.contacts.onlineDot
                border.width: Theme.contacts.onlineDotRing
                border.color: row.pageColor
            }
            TapHandler {
                onTapped: row.openProfile()
            }
        }

        PremiumContainer {
            x: avatarBox.width + Theme.spacing.md
            width: parent.width - x
            height: texts.implicitHeight + 2 * texts.y
            anchors.verticalCenter: parent.verticalCenter
            premiumType: row.premiumType
            borderRadius: Theme.contacts.premiumRadius

            Column {
                id: texts

                x: row.premiumType !== "" ? Theme.spacing.sm : 0
                y: row.premiumType !== "" ? Theme.spacing.xs : 0
                width: parent.width - 2 * x
                spacing: Theme.spacing.xxs

                Row {
                    width: parent.width
                    spacing: Theme.spacing.xs

                    ColoredNameWidget {
                        objectName: "contactName"
                        width: Math.min(implicitWidth, parent.width - (emoji.visible ? emoji.width + parent.spacing : 0)
                                        - (badge.visible ? badge.width + parent.spacing : 0))
                        anchors.verticalCenter: parent.verticalCenter
                        name: row.name
                        nicknameColor: row.nicknameColor
                        premiumType: row.premiumType
                        fontSize: Theme.contacts.contactName.size
                        fontWeight: Theme.contacts.contactName.weight
                    }
                    EmojiStatusWidget {
                        id: emoji

                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.emojiStatus !== ""
                        emoji: row.emojiStatus
                        size: Theme.contacts.emojiStatusSize
                    }
                    OfficialBadge {
                        id: badge

                        objectName: "officialBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.official
                        size: Theme.contacts.officialBadgeSize
                    }
                }
                AppText {
                    objectName: "contactStatus"
                    width: parent.width
                    visible: text !== ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: row.statusText
                    font: Theme.contacts.status.font
                    color: row.statusOnline ? Theme.contacts.statusOnline : Theme.contacts.status.color
                }
            }
        }
    }

    Rectangle {
        objectName: "contactDivider"
        x: Theme.contacts.dividerIndent
        y: row.height - height
        width: row.width - x
        height: Theme.dividerThickness
        visible: row.divider
        color: Theme.colors.separator
    }
}
