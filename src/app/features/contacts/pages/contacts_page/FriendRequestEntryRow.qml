import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The row to the friend requests: an add-person icon, "好友申请", and the red badge of the
// requests waiting for an answer, or a chevron when none wait.
AppListRow {
    id: row

    // Empty: the chevron.
    property string badgeText

    text: "好友申请"
    implicitHeight: Theme.contacts.avatarSize + Theme.spacing.md
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    Accessible.name: badgeText === "" ? text : text + " " + badgeText

    contentItem: Item { // qmllint disable deferred-property-id
        AppIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            glyph: "person_add"
            color: Theme.colors.accent
        }
        AppText {
            x: icon.width + Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            font: Theme.bodyLarge.font
            color: Theme.colors.textPrimary
        }
        Rectangle {
            objectName: "friendRequestBadge"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.badgeText !== ""
            width: Math.max(Theme.contacts.badgeSize, badgeLabel.implicitWidth + Theme.spacing.sm)
            height: Theme.contacts.badgeSize
            radius: height / 2
            color: Theme.contacts.badgeFill

            AppText {
                id: badgeLabel

                objectName: "friendRequestBadgeText"
                anchors.centerIn: parent
                text: row.badgeText
                font: Theme.contacts.badgeText.font
                color: Theme.contacts.badgeText.color
            }
        }
        AppIcon {
            objectName: "friendRequestChevron"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.badgeText === ""
            width: 20
            height: 20
            glyph: "chevron_right"
            color: Theme.colors.textSecondary
        }
    }
}
