import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One member row of a group's members card: the avatar with its online dot, the coloured name
// with the emoji status and the role tag, the presence with the mute state below, and a
// chevron. The card's sides are drawn by each row; the first row of the card rounds its top.
AppListRow {
    id: cell

    required property int index
    required property string userId
    required property string name
    required property string avatar
    required property string nicknameColor
    required property string emojiAvatar
    required property bool online
    required property string roleTag
    required property bool roleTagAdmin
    required property bool muted
    required property string muteText
    // The card's first row: no hairline above, rounded top corners.
    property bool first: index === 0

    signal tapped

    objectName: "groupMemberCell"
    text: cell.name
    Accessible.name: cell.name.length > 0 ? cell.name : "成员"
    leftPadding: 2 * Theme.spacing.lg
    rightPadding: 2 * Theme.spacing.lg
    topPadding: Theme.spacing.sm
    bottomPadding: Theme.spacing.sm
    implicitHeight: Math.max(avatar.height, texts.implicitHeight) + topPadding + bottomPadding
    onClicked: cell.tapped()

    background: Item {
        Rectangle {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: parent.height
            radius: cell.first ? Theme.profile.sectionRadius : 0
            color: cell.hovered ? Qt.darker(Theme.profile.sectionFill, 1.04) : Theme.profile.sectionFill

            Rectangle {
                visible: cell.first
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height / 2
                color: parent.color
            }
            Rectangle {
                visible: !cell.first
                x: Theme.spacing.lg
                width: parent.width - x
                height: Theme.profile.dividerThickness
                color: Theme.profile.sectionDivider
            }
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        AvatarWidget {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            name: cell.name
            avatarUrl: cell.avatar
            userId: cell.userId
            size: Theme.groupProfile.memberAvatarSize

            Rectangle {
                objectName: "groupMemberOnlineDot"
                visible: cell.online
                x: parent.width - width
                y: parent.height - height
                width: Theme.groupProfile.onlineDotSize
                height: width
                radius: width / 2
                color: Theme.groupProfile.online
                border.width: 2
                border.color: Theme.profile.sectionFill
            }
        }
        Column {
            id: texts

            x: avatar.width + Theme.spacing.md
            width: chevron.x - x - Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xxs

            Row {
                width: parent.width
                spacing: Theme.spacing.xs

                ColoredNameWidget {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - emoji.width - tag.width - 2 * parent.spacing)
                    name: cell.name
                    nicknameColor: cell.nicknameColor
                    fontSize: Theme.groupProfile.memberName.size
                }
                EmojiStatusWidget {
                    id: emoji

                    anchors.verticalCenter: parent.verticalCenter
                    visible: cell.emojiAvatar.length > 0
                    width: visible ? implicitWidth : 0
                    emoji: cell.emojiAvatar
                    size: 16
                }
                Rectangle {
                    id: tag

                    objectName: "groupMemberTag"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cell.roleTag.length > 0
                    width: visible ? tagText.implicitWidth + 2 * Theme.spacing.xs : 0
                    height: tagText.implicitHeight + Theme.spacing.xxs * 2
                    radius: Theme.radius.sm
                    color: "transparent"

                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: tagText.color
                        opacity: Theme.groupProfile.tagOpacity
                    }
                    AppText {
                        id: tagText

                        anchors.centerIn: parent
                        text: cell.roleTag
                        font: Theme.groupProfile.tag.font
                        color: cell.roleTagAdmin ? Theme.groupProfile.adminTag : Theme.groupProfile.ownerTag
                    }
                }
            }
            Row {
                spacing: Theme.spacing.xs

                AppText {
                    objectName: "groupMemberPresence"
                    text: cell.online ? "在线" : "离线"
                    font: Theme.groupProfile.status.font
                    color: cell.online ? Theme.groupProfile.online : Theme.groupProfile.status.color
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: cell.muted
                    width: Theme.groupProfile.status.size + 2
                    height: width
                    glyph: "volume_off"
                    color: Theme.groupProfile.muteText
                }
                AppText {
                    objectName: "groupMemberMuteText"
                    visible: cell.muted && cell.muteText.length > 0
                    text: cell.muteText
                    font: Theme.groupProfile.status.font
                    color: Theme.groupProfile.muteText
                }
            }
        }
        ProfileArrowTrailing {
            id: chevron

            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
