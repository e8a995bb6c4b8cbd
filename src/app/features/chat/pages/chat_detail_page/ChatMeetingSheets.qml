import QtQuick
import Lanmere.Kit
import Lanmere.Chat

// The sheets of the conversation's meeting: the start sheet, the invite picker and the
// invitation prompt, opened when the meeting object asks; it hands the meeting the window
// whose frames its invitations wait for.
Item {
    id: sheets

    property ChatMeeting meeting

    // The invitation in front, unless its sheet shows already (the next waits for it to close).
    function showPrompt() {
        if (sheets.meeting && sheets.meeting.hasInvitePrompt && !prompt.visible)
            prompt.open()
    }

    Binding {
        target: sheets.meeting
        property: "window"
        value: sheets.Window.window
        when: sheets.meeting !== null
    }

    Connections {
        function onStartOptionsRequested() {
            startSheet.open()
        }

        function onInvitePickerRequested() {
            picker.open()
        }

        function onInvitePromptChanged() {
            sheets.showPrompt()
        }

        target: sheets.meeting
    }

    MeetingStartSheet {
        id: startSheet

        objectName: "meetingStartSheet"
        meeting: sheets.meeting
    }

    MemberPickerSheet {
        id: picker

        objectName: "meetingInvitePicker"
        model: sheets.meeting ? sheets.meeting.picker : null
    }

    MeetingInvitePrompt {
        id: prompt

        objectName: "meetingInvitePrompt"
        meeting: sheets.meeting
    }
}
