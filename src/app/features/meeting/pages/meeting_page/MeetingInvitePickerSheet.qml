import QtQuick
import Lanmere.Kit
import Lanmere.Meeting

// The host's invite picker: the kit's member picker over the page's picker of the moment,
// opened when the page asks for it.
MemberPickerSheet {
    id: sheet

    required property MeetingPageViewModel pageModel

    objectName: "meetingInvitePicker"
    model: pageModel.invitePicker

    Connections {
        function onInvitePickerRequested() {
            sheet.open()
        }

        target: sheet.pageModel
    }
}
