import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "群会议邀请": who invites to which kind of meeting, the meeting's title when it has one, and
// "稍后" or "加入". Shows the meeting's invitation in front; closing it answers it, "加入" with yes.
AppBottomSheet {
    id: sheet

    property ChatMeeting meeting
    property bool joining: false

    title: "群会议邀请"
    leftPadding: Theme.spacing.xs
    rightPadding: Theme.spacing.xs
    bottomPadding: Theme.spacing.xs

    onAboutToShow: sheet.joining = false
    onClosed: {
        if (sheet.meeting)
            sheet.meeting.answerInvitePrompt(sheet.joining)
    }

    Item {
        id: card

        readonly property real inner: width - 2 * Theme.spacing.lg

        anchors.fill: parent
        // Summed by hand: a closed sheet's positioners have no height yet.
        implicitHeight: 2 * Theme.spacing.lg + header.height + Theme.spacing.md + message.implicitHeight
                        + (line.text.length > 0 ? Theme.spacing.md + lineBox.height : 0) + Theme.spacing.lg + buttons.height

        Item {
            id: header

            x: Theme.spacing.lg
            y: Theme.spacing.lg
            width: card.inner
            height: 38

            Rectangle {
                id: tile

                width: 38
                height: 38
                radius: Theme.radius.md
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.colors.success }
                    GradientStop { position: 1; color: Qt.darker(Theme.colors.success, 1.3) }
                }

                AppIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    glyph: "videocam"
                    color: Theme.colors.onAccent
                }
            }
            AppText {
                objectName: "meetingInviteTitle"
                anchors.left: tile.right
                anchors.leftMargin: Theme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.title
                font: Theme.titleMedium.font
                color: Theme.colors.textPrimary
            }
        }

        AppText {
            id: message

            objectName: "meetingInviteText"
            x: Theme.spacing.lg
            anchors.top: header.bottom
            anchors.topMargin: Theme.spacing.md
            width: card.inner
            text: sheet.meeting ? sheet.meeting.invitePromptText : ""
            font: Theme.bodySmall.font
            color: Theme.colors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Rectangle {
            id: lineBox

            x: Theme.spacing.lg
            anchors.top: message.bottom
            anchors.topMargin: Theme.spacing.md
            width: card.inner
            height: line.implicitHeight + 2 * Theme.spacing.sm
            visible: line.text.length > 0
            radius: Theme.radius.sm
            color: Theme.colors.successSoft

            AppText {
                id: line

                objectName: "meetingInviteLine"
                x: Theme.spacing.md
                width: parent.width - 2 * Theme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.meeting ? sheet.meeting.invitePromptMeetingLine : ""
                font: Theme.labelSmall.font
                color: Theme.colors.onSuccessSoft
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }

        Row {
            id: buttons

            readonly property real buttonWidth: (width - spacing) / 2

            x: Theme.spacing.lg
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spacing.lg
            width: card.inner
            height: 44
            spacing: Theme.spacing.md

            AppButton {
                objectName: "meetingInviteLater"
                width: buttons.buttonWidth
                implicitHeight: 44
                kind: "outlined"
                text: "稍后"
                onClicked: sheet.close()
            }
            AppButton {
                objectName: "meetingInviteJoin"
                width: buttons.buttonWidth
                implicitHeight: 44
                text: "加入"
                onClicked: {
                    sheet.joining = true
                    sheet.close()
                }
            }
        }
    }
}
