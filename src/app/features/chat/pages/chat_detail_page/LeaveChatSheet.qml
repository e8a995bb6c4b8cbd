import QtQuick
import Lanmere.Kit

// Asks before leaving a group or unsubscribing from a channel: the question and its note over
// the red action, and "取消" on a card of its own. The action closes the sheet and reports.
ProfileActionSheet {
    id: sheet

    property string question
    property string note
    property string action

    signal confirmed

    title: sheet.question
    message: sheet.note

    ProfileActionSheetItem {
        objectName: "leaveChatAction"
        label: sheet.action
        isDestructive: true
        onClicked: {
            sheet.close()
            sheet.confirmed()
        }
    }
}
