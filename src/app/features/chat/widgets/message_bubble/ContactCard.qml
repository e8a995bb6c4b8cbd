pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A shared contact: avatar, name with its colour and emoji status, "@username", then
// "联系人名片" and the time. A tap opens the person's profile when the card says who it is.
BubbleCard {
    id: card

    required property timelineRow row
    readonly property contactCardBubble contact: row.contactCard
    readonly property bool tappable: contact.profileLocation !== ""

    fill: row.palette.bubble
    Accessible.role: Accessible.Button
    Accessible.name: "联系人名片 " + contact.name

    Item {
        width: card.innerWidth
        height: 48

        AvatarWidget {
            objectName: "contactAvatar"
            size: 48
            name: card.contact.name
            avatarUrl: card.contact.avatar
            userId: card.contact.userId
        }

        Column {
            x: 58
            width: parent.width - x - 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                spacing: 4
                width: parent.width

                ColoredNameWidget {
                    objectName: "contactName"
                    width: Math.min(implicitWidth, parent.width - status.width - 4)
                    name: card.contact.name
                    nicknameColor: card.contact.nicknameColor
                    defaultColor: card.row.palette.text
                    fontSize: 16
                    fontWeight: Font.DemiBold
                }

                EmojiStatusWidget {
                    id: status
                    anchors.verticalCenter: parent.verticalCenter
                    emoji: card.contact.emojiAvatar
                    size: 18
                }
            }

            AppText {
                objectName: "contactUsername"
                width: parent.width
                visible: text !== ""
                text: card.contact.usernameLine
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Qt.alpha(card.row.palette.text, 0.6)
                font: Theme.mediaBubble.cardSubtitle.font
            }
        }

        AppIcon {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            glyph: "chevron_right"
            color: Qt.alpha(card.row.palette.text, 0.4)
        }
    }

    Item {
        width: card.innerWidth
        height: 17

        Rectangle {
            y: 8
            width: parent.width
            height: 0.5
            color: Qt.alpha(card.row.palette.text, 0.1)
        }
    }

    Item {
        width: card.innerWidth
        height: Math.max(footer.height, time.height)

        Row {
            id: footer
            spacing: 4

            AppIcon {
                width: 14
                height: 14
                anchors.verticalCenter: parent.verticalCenter
                glyph: "contact_page"
                color: Qt.alpha(card.row.palette.text, 0.5)
            }

            AppText {
                text: "联系人名片"
                color: Qt.alpha(card.row.palette.text, 0.5)
                font: Theme.mediaBubble.cardFooter.font
            }
        }

        BubbleTimeLine {
            id: time
            anchors.right: parent.right
            timeText: card.row.timeText
            isOutgoing: card.row.isOutgoing
            metaColor: card.row.palette.meta
            statusIcon: card.row.statusIcon
        }
    }

    MouseArea {
        objectName: "contactCardArea"
        parent: card
        anchors.fill: parent
        enabled: card.tappable
        cursorShape: card.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: Router.push(card.contact.profileLocation)
    }
}
