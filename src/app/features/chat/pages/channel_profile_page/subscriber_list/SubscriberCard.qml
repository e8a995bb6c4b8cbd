import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One subscriber: the round avatar, the nickname over "@" and the username, and the owner's
// or an administrator's tag. Names are the users' own: plain text.
AppListRow {
    id: card

    required property string userId
    required property string nickname
    required property string avatar
    required property string handle
    required property string tag

    signal tapped(string userId)

    objectName: "subscriberCard"
    text: card.nickname
    leftPadding: 2 * Theme.spacing.lg
    rightPadding: 2 * Theme.spacing.lg
    topPadding: Theme.spacing.md
    bottomPadding: Theme.spacing.md
    implicitHeight: Math.max(avatarView.height, names.implicitHeight) + topPadding + bottomPadding
    onClicked: card.tapped(card.userId)

    background: Rectangle {
        x: Theme.spacing.lg
        width: card.width - 2 * Theme.spacing.lg
        height: card.height
        radius: Theme.channelProfile.cardRadius
        color: Theme.channelProfile.cardFill

        StateLayer {
            anchors.fill: parent
            control: card
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        AvatarWidget {
            id: avatarView

            anchors.verticalCenter: parent.verticalCenter
            name: card.nickname
            avatarUrl: card.avatar
            userId: card.userId
            size: Theme.channelProfile.subscriberAvatarSize
        }
        Column {
            id: names

            x: avatarView.width + Theme.spacing.md
            width: tagBox.x - x - (tagBox.visible ? Theme.spacing.sm : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "subscriberName"
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: card.nickname
                font: Theme.channelProfile.subscriberName.font
                color: Theme.channelProfile.subscriberName.color
            }
            AppText {
                objectName: "subscriberHandle"
                visible: text.length > 0
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: card.handle
                font: Theme.channelProfile.handle.font
                color: Theme.channelProfile.handle.color
            }
        }
        Rectangle {
            id: tagBox

            objectName: "subscriberTag"
            visible: card.tag.length > 0
            x: parent.width - (visible ? width : 0)
            anchors.verticalCenter: parent.verticalCenter
            width: tagText.implicitWidth + 2 * Theme.spacing.sm
            height: tagText.implicitHeight + Theme.spacing.xs
            radius: Theme.channelProfile.tagRadius
            color: Theme.channelProfile.tagFill

            AppText {
                id: tagText

                anchors.centerIn: parent
                text: card.tag
                font: Theme.channelProfile.tag.font
                color: Theme.channelProfile.tag.color
            }
        }
    }
}
