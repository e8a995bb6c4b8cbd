import QtQuick
import Lanmere.Core
import Lanmere.Meeting

// The user's own actions while the meeting runs: join or leave, and for the host the
// invitation of group members and the end.
// Empty once the meeting has ended.
Flickable {
    id: bar

    required property MeetingPageViewModel model

    objectName: "meetingActionBar"
    implicitHeight: model.active ? buttons.implicitHeight : 0
    contentWidth: buttons.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: buttons

        spacing: Theme.spacing.sm
        visible: bar.model.active

        MeetingCardButton {
            objectName: "meetingJoin"
            visible: !bar.model.joined
            enabled: !bar.model.busy
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            fill: Theme.meeting.button
            glyph: "login"
            text: "加入"
            onClicked: bar.model.joinMeeting()
        }

        MeetingCardButton {
            objectName: "meetingLeave"
            visible: bar.model.joined
            enabled: !bar.model.busy
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            fill: Theme.meeting.button
            glyph: "logout"
            text: "离开"
            onClicked: bar.model.leaveMeeting()
        }

        MeetingCardButton {
            objectName: "meetingInvite"
            visible: bar.model.host
            enabled: !bar.model.busy
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            fill: Theme.meeting.button
            glyph: "person_add"
            text: "邀请"
            onClicked: bar.model.inviteMembers()
        }

        MeetingCardButton {
            objectName: "meetingEnd"
            visible: bar.model.host
            enabled: !bar.model.busy
            opacity: enabled ? 1 : 0.45
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            fill: Theme.meeting.danger
            glyph: "call_end"
            text: "结束"
            onClicked: bar.model.endMeeting()
        }
    }
}
