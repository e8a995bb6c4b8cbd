import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One request: the other person's avatar, name and username, and either the two answers (an
// incoming request still open) or the status chip.
Rectangle {
    id: card

    required property string requestId
    required property string name
    required property string usernameLine
    required property string avatar
    required property string uuid
    required property bool actionable
    required property string statusLabel
    required property color statusColor

    signal accept
    signal reject

    objectName: "requestCard_" + requestId
    implicitHeight: Theme.contacts.cardAvatarSize + 2 * Theme.spacing.md
    radius: Theme.contacts.cardRadius
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.contacts.cardBorder

    SoftShadow {
        anchors.fill: parent
        z: -1
        visible: Theme.contacts.cardShadow
        opacity: 0.2
        radius: card.radius
        blur: 4
        offsetY: 1
    }

    AvatarWidget {
        id: avatarView

        x: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        name: card.name
        avatarUrl: card.avatar
        userId: card.uuid
        size: Theme.contacts.cardAvatarSize
    }

    Column {
        x: avatarView.x + avatarView.width + Theme.spacing.md
        width: trailing.x - x - Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xxs

        AppText {
            objectName: "requestName"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            text: card.name
            font: Theme.contacts.cardName.font
            color: Theme.contacts.cardName.color
        }
        AppText {
            objectName: "requestUsername"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            text: card.usernameLine
            font: Theme.contacts.cardUsername.font
            color: Theme.contacts.cardUsername.color
        }
    }

    Row {
        id: trailing

        x: card.width - width - Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.contacts.answerGap

        RequestActionButton {
            objectName: "rejectButton"
            visible: card.actionable
            text: "拒绝"
            onClicked: card.reject()
        }
        RequestActionButton {
            objectName: "acceptButton"
            visible: card.actionable
            primary: true
            text: "通过"
            onClicked: card.accept()
        }
        StatusPill {
            objectName: "statusPill"
            anchors.verticalCenter: parent.verticalCenter
            visible: !card.actionable
            label: card.statusLabel
            tint: card.statusColor
        }
    }
}
