pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// Everyone the meeting lists, whatever their status, in the server's order, with their role;
// for the host of a running meeting, a menu on the others' rows.
MeetingCard {
    id: card

    required property MeetingPageViewModel model

    objectName: "meetingParticipants"

    Row {
        spacing: Theme.spacing.sm

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "参会成员"
            color: Theme.meeting.cardText
            font: Theme.titleSmall.font
        }

        MeetingPill {
            objectName: "meetingParticipantCount"
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.meeting.accent
            text: String(card.model.participants.length)
        }
    }

    MeetingParticipantMenu {
        id: menu

        onChosen: (userId, value) => card.model.chooseParticipantAction(userId, value)
    }

    Repeater {
        model: card.model.participants

        Item {
            id: row

            required property var modelData

            objectName: "meetingParticipant"
            width: card.width - 2 * card.padding
            height: Math.max(avatar.height, texts.implicitHeight) + Theme.spacing.xs

            AvatarWidget {
                id: avatar

                anchors.verticalCenter: parent.verticalCenter
                size: Theme.meeting.avatarSize
                name: row.modelData.name
                avatarUrl: row.modelData.avatar
                userId: row.modelData.userId
            }

            Column {
                id: texts

                anchors.verticalCenter: parent.verticalCenter
                x: avatar.width + Theme.spacing.md
                width: parent.width - x - role.width - Theme.spacing.sm - (more.visible ? more.width + Theme.spacing.xs : 0)

                AppText {
                    objectName: "meetingParticipantName"
                    width: parent.width
                    text: row.modelData.name
                    color: Theme.meeting.cardText
                    font.pixelSize: Theme.bodyMedium.font.pixelSize
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }

                AppText {
                    objectName: "meetingParticipantStatus"
                    width: parent.width
                    text: row.modelData.statusText
                    color: Theme.meeting.cardSecondaryText
                    font: Theme.bodySmall.font
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            IconButton {
                id: more

                objectName: "meetingParticipantMore"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: role.left
                anchors.rightMargin: Theme.spacing.xs
                visible: row.modelData.menu.length > 0
                icon.source: "qrc:/app/assets/icons/more_vert.svg"
                icon.color: Theme.meeting.cardSecondaryText
                tip: "成员操作：" + row.modelData.name
                onClicked: menu.openFrom(more, row.modelData.userId, row.modelData.menu, more.visualFocus)
            }

            MeetingPill {
                id: role

                objectName: "meetingParticipantRole"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                color: row.modelData.isHost ? Theme.meeting.hostPill : Theme.meeting.memberPill
                glyph: row.modelData.isHost ? "shield" : "person"
                text: row.modelData.isHost ? "主持人" : "成员"
            }
        }
    }
}
