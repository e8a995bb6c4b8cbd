import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Publishing or editing an announcement: a field of three to eight lines, focused at once.
// "发布" takes only a text that is more than blanks; otherwise the dialog stays.
AppDialog {
    id: dialog

    required property AnnouncementDraft draft

    buttons: [
        { text: "取消", role: "reject", name: "announcementEditorCancel" },
        { text: "发布", role: "accept", name: "announcementEditorPublish", enabled: dialog.draft.canPublish }
    ]
    // Editing goes on from the end of the text.
    onOpened: {
        field.forceActiveFocus()
        field.cursorPosition = field.length
    }

    ScrollView {
        objectName: "announcementEditorScroll"
        width: parent ? parent.width : 0
        implicitHeight: Math.min(Math.max(field.implicitHeight, field.topPadding + field.bottomPadding
                                          + Theme.groups.editorMinLines * line.implicitHeight),
                                 field.topPadding + field.bottomPadding + Theme.groups.editorMaxLines * line.implicitHeight)

        // One line of Chinese text: its glyphs come from a fallback font whose lines stand
        // taller than the field's own font says.
        AppText {
            id: line

            visible: false
            text: "中"
            font: field.font
        }
        TextArea {
            id: field

            objectName: "announcementEditorField"
            placeholderText: "输入公告内容..."
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.textPrimary
            placeholderTextColor: Theme.colors.textSecondary
            text: dialog.draft.text
            Accessible.name: placeholderText
            onTextChanged: dialog.draft.text = text
            background: Rectangle {
                radius: Theme.groups.fieldRadius
                color: Theme.groups.fieldFill
            }
        }
    }
}
