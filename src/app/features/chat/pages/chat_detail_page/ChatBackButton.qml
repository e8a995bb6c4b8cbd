import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The conversation's way back: the arrow and, when other chats hold unread messages, their
// total ("99+" from 100 on) in a badge after it.
IconButton {
    id: button

    property string badge

    implicitWidth: content.implicitWidth + 2 * Theme.spacing.sm
    implicitHeight: Theme.chatHeader.avatarSize
    tip: qsTrId("back")
    Accessible.name: badge.length > 0 ? qsTrId("back") + " (" + badge + ")" : qsTrId("back")

    contentItem: Row { // qmllint disable deferred-property-id
        id: content

        spacing: Theme.spacing.xxs

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.chatHeader.iconSize
            height: Theme.chatHeader.iconSize
            glyph: "arrow_back"
            color: Theme.colors.accent
        }
        Rectangle {
            objectName: "backBadge"
            visible: button.badge.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(height, badgeText.implicitWidth + 2 * Theme.spacing.xs)
            height: 2 * Theme.chatHeader.badgeRadius
            radius: Theme.chatHeader.badgeRadius
            color: Theme.colors.accent

            AppText {
                id: badgeText

                objectName: "backBadgeText"
                anchors.centerIn: parent
                text: button.badge
                font: Theme.chatHeader.badgeText.font
                color: Theme.chatHeader.badgeText.color
            }
        }
    }
}
