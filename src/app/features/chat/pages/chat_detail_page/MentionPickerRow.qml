import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One member offered for a mention: avatar, coloured name, "@" + username and the role badge.
AppListRow {
    id: row

    required property int index
    required property string userId
    required property string displayName
    required property string usernameLine
    required property string avatar
    required property string nicknameColor
    required property string premiumType
    required property string badge

    implicitHeight: 52
    text: row.displayName

    AvatarWidget {
        id: avatarView

        x: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        size: 32
        name: row.displayName
        avatarUrl: row.avatar
        userId: row.userId
        premiumType: row.premiumType
    }

    Column {
        anchors.left: avatarView.right
        anchors.leftMargin: Theme.spacing.sm
        anchors.right: badgeView.left
        anchors.rightMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter

        ColoredNameWidget {
            width: Math.min(implicitWidth, parent.width)
            name: row.displayName
            nicknameColor: row.nicknameColor
            premiumType: row.premiumType
        }

        AppText {
            width: parent.width
            visible: row.usernameLine.length > 0
            text: row.usernameLine
            font: Theme.labelSmall.font
            color: Theme.colors.textSecondary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: badgeView

        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        visible: row.badge.length > 0
        width: visible ? badgeText.implicitWidth + 2 * Theme.spacing.xs : 0
        height: badgeText.implicitHeight + Theme.spacing.xxs
        radius: Theme.radius.xs
        color: Theme.colors.accentSoft

        AppText {
            id: badgeText

            anchors.centerIn: parent
            text: row.badge
            font: Theme.captionSmall.font
            color: Theme.colors.accent
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.md + 32 + Theme.spacing.sm
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: Theme.colors.separator
    }
}
