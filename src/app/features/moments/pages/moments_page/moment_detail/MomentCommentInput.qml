import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The detail page's comment bar: the emoji toggle, the "写评论..." pill and the send button,
// which turns into a faint disc with a spinner while a comment is on its way.
Rectangle {
    id: bar

    required property MomentDetailViewModel model
    // The window's bottom safe area; none on the desktop.
    property real bottomInset: 0

    // The field's selection as the emoji panel needs it: its anchor is the end opposite the
    // caret, and a field never focused has none (it reports a caret at 0).
    function insert(code: string) {
        const selected = d.hadSelection
        const base = field.cursorPosition === field.selectionStart ? field.selectionEnd : field.selectionStart
        const edit = bar.model.emojiSelected(field.text, selected ? field.selectionStart : -1,
                                             selected ? field.selectionEnd : -1, selected ? base : -1, code)
        field.text = edit.text
        field.cursorPosition = edit.cursor
        d.hadSelection = true
    }

    function releaseFocus() {
        field.focus = false
    }

    function focusField() {
        field.forceActiveFocus()
    }

    function setText(text: string) {
        field.text = text
        field.cursorPosition = text.length
    }

    implicitHeight: row.height + Theme.momentPages.inputPadding / 2 + bottomSpace
    height: implicitHeight
    color: Theme.momentPages.barFill

    readonly property real bottomSpace: Theme.momentPages.inputPadding + (bar.model.showEmojiPanel ? 0 : bar.bottomInset)

    QtObject {
        id: d

        property bool hadSelection: false
    }

    Rectangle {
        width: parent.width
        height: Theme.dividerThickness
        color: Theme.momentPages.hairline
    }

    Row {
        id: row

        x: Theme.momentPages.inputPadding
        y: Theme.momentPages.inputPadding / 2
        width: parent.width - 2 * Theme.momentPages.inputPadding
        spacing: Theme.spacing.sm

        AbstractButton {
            id: emojiToggle

            objectName: "momentEmojiToggle"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.emojiToggle
            height: width
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.name: bar.model.showEmojiPanel ? "键盘" : "表情"
            onClicked: bar.model.toggleEmojiPanel()

            background: Rectangle {
                radius: width / 2
                color: bar.model.showEmojiPanel ? Theme.momentPages.accentSoft : "transparent"
            }
            contentItem: Item {
                AppIcon {
                    objectName: "momentEmojiToggleIcon"
                    anchors.centerIn: parent
                    width: Theme.momentPages.actionIcon + 4
                    height: width
                    glyph: bar.model.showEmojiPanel ? "keyboard" : "emoji_emotions"
                    color: bar.model.showEmojiPanel ? Theme.momentPages.accent : Theme.momentPages.muted
                }
            }
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - emojiToggle.width - send.width - 2 * row.spacing
            height: Theme.momentPages.pillHeight
            radius: Theme.momentPages.pillRadius
            color: Theme.momentPages.fieldFill
            border.width: Theme.dividerThickness
            border.color: Theme.momentPages.hairline

            AppTextField {
                id: field

                objectName: "momentCommentField"
                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.md
                anchors.rightMargin: Theme.spacing.md
                filled: false
                placeholderText: "写评论..."
                font: Theme.momentPages.field.font
                color: Theme.momentPages.field.color
                onPressed: bar.model.fieldTapped()
                onActiveFocusChanged: {
                    if (activeFocus)
                        d.hadSelection = true
                }
                Keys.onReturnPressed: bar.model.send(field.text)
            }
        }

        AbstractButton {
            id: send

            objectName: "momentCommentSend"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.sendButton
            height: width
            focusPolicy: Qt.StrongFocus
            Accessible.name: "发送"
            onClicked: bar.model.send(field.text)

            background: Item {
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: width / 2
                    color: Theme.momentPages.accentGlow
                    opacity: bar.model.sending ? 0 : 1

                    Behavior on opacity {
                        NumberAnimation { duration: Motion.duration(200) }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    opacity: bar.model.sending ? 0.5 : 1
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.momentPages.accent }
                        GradientStop { position: 1; color: bar.model.sending ? Theme.momentPages.accent : Theme.momentPages.accentEnd }
                    }

                    Behavior on opacity {
                        NumberAnimation { duration: Motion.duration(200) }
                    }
                }
            }
            contentItem: Item {
                AppSpinner {
                    objectName: "momentSendSpinner"
                    anchors.centerIn: parent
                    width: Theme.momentPages.sendSpinner
                    height: width
                    visible: bar.model.sending
                    color: Theme.momentPages.onAccent
                }
                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.momentPages.actionIcon
                    height: width
                    visible: !bar.model.sending
                    glyph: "send"
                    color: Theme.momentPages.onAccent
                }
            }
        }
    }
}
