import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// "编辑会议名称": one field of at most 40 characters, prefilled with the title and focused;
// "保存" (or Enter) answers 1, "取消" 0. The page reads the field's text from the draft.
AppDialog {
    id: dialog

    required property MeetingTitleDraft draft

    objectName: "meetingTitleDialog"
    title: "编辑会议名称"
    buttons: [
        { text: "取消", role: "reject", name: "meetingTitleCancel" },
        { text: "保存", role: "accept", name: "meetingTitleSave" }
    ]
    onOpened: {
        field.forceActiveFocus()
        field.cursorPosition = field.length
    }

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.xs

        AppText {
            text: "会议名称"
            font: Theme.labelMedium.font
            color: Theme.colors.textSecondary
        }

        AppTextField {
            id: field

            objectName: "meetingTitleField"
            width: parent.width
            placeholderText: "请输入会议名称"
            text: dialog.draft.text
            Accessible.name: "会议名称"
            onTextChanged: dialog.draft.text = text
            Keys.onReturnPressed: dialog.choose(1)
            Keys.onEnterPressed: dialog.choose(1)
        }
    }
}
