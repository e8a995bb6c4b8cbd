import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The composer's bar over a translucent backdrop: attach, the text field (44 to 120 px, then
// it scrolls), emoji, and send or microphone. Enter runs the composer's submit rule and
// Shift+Enter breaks the line; the field reports every text and cursor change and its focus.
Rectangle {
    id: bar

    required property ChatComposer composer
    readonly property alias field: field

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.sm
    color: Qt.alpha(Theme.colors.surfaceRaised, 0.92)

    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.colors.separator
    }

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: Theme.spacing.sm
        spacing: Theme.spacing.xs

        CircleIconButton {
            objectName: "attachButton"
            Layout.alignment: Qt.AlignBottom
            glyph: "attach_file"
            iconRotation: 45
            tip: "附件"
            onClicked: {
                bar.composer.selectionClick();
                bar.composer.onAttachment();
            }
        }

        Rectangle {
            id: fieldBox

            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            Layout.preferredHeight: Math.max(44, Math.min(120, field.implicitHeight))
            radius: 22
            color: Theme.colors.control

            Flickable {
                id: flick

                anchors.fill: parent
                anchors.leftMargin: Theme.spacing.md
                anchors.rightMargin: Theme.spacing.md
                clip: true
                contentWidth: width
                contentHeight: field.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height

                TextArea.flickable: TextArea {
                    id: field

                    objectName: "composerField"
                    placeholderText: "输入消息"
                    placeholderTextColor: Theme.colors.textMuted
                    color: Theme.colors.textPrimary
                    font: Theme.bodyMedium.font
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    topPadding: 11
                    bottomPadding: 11
                    leftPadding: 0
                    rightPadding: 0
                    background: null
                    text: bar.composer.text
                    Accessible.name: "输入消息"

                    onTextChanged: bar.composer.setInput(field.text, field.cursorPosition)
                    onCursorPositionChanged: bar.composer.setInput(field.text, field.cursorPosition)
                    // Only recorded: a report of the text here would feed back into the binding
                    // above while the composer's own text is being written into the field.
                    onSelectionStartChanged: bar.composer.setSelection(field.selectionStart, field.selectionEnd)
                    onSelectionEndChanged: bar.composer.setSelection(field.selectionStart, field.selectionEnd)
                    onActiveFocusChanged: bar.composer.focus.hasFocus = field.activeFocus

                    Keys.onPressed: (event) => {
                        if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                            return;
                        if (event.modifiers & Qt.ShiftModifier)
                            return;
                        event.accepted = true;
                        // Enter inside an input method's composition only commits it.
                        if (field.preeditText.length > 0) {
                            Qt.inputMethod.commit();
                            return;
                        }
                        bar.composer.submit();
                    }

                    // Tab leaves the field as in any form; it never types a tab.
                    Keys.onTabPressed: (event) => {
                        event.accepted = true;
                        field.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                    }
                    Keys.onBacktabPressed: (event) => {
                        event.accepted = true;
                        field.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                    }

                    TapHandler {
                        enabled: bar.composer.showEmojiPicker
                        onTapped: bar.composer.fieldTapped()
                    }
                }
            }
        }

        CircleIconButton {
            id: emojiButton

            objectName: "emojiButton"
            Layout.alignment: Qt.AlignBottom
            glyph: bar.composer.showEmojiPicker ? "keyboard" : "emoji_emotions"
            tip: "表情"
            // The popup opens over where the tooltip would stand; a sliver of it showed beneath.
            tipShown: !bar.composer.showEmojiPicker
            onClicked: {
                bar.composer.selectionClick();
                const place = emojiButton.mapToItem(null, 0, 0);
                bar.composer._showDesktopEmojiPicker(place.x, place.y, emojiButton.width,
                                                     bar.Window.width, bar.Window.height);
            }
        }

        Item {
            Layout.alignment: Qt.AlignBottom
            implicitWidth: 44
            implicitHeight: 44

            SendButton {
                objectName: "sendButton"
                anchors.fill: parent
                scale: bar.composer.showSendButton ? 1 : 0
                visible: scale > 0
                onClicked: bar.composer.sendTapped()

                Behavior on scale {
                    NumberAnimation { duration: Motion.duration(200) }
                }
            }

            CircleIconButton {
                objectName: "voiceButton"
                anchors.fill: parent
                glyph: "mic"
                tip: "语音"
                scale: bar.composer.showSendButton ? 0 : 1
                visible: scale > 0
                onClicked: {
                    bar.composer.selectionClick();
                    bar.composer.onVoiceRecord();
                }

                Behavior on scale {
                    NumberAnimation { duration: Motion.duration(200) }
                }
            }
        }
    }

    DesktopEmojiOverlay {
        composer: bar.composer
    }

    Connections {
        target: bar.composer

        function onCursorRequested(position) {
            field.cursorPosition = Math.min(position, field.length);
        }
    }

    Connections {
        target: bar.composer.focus

        function onFocusRequested() {
            field.forceActiveFocus();
        }

        function onUnfocusRequested() {
            field.focus = false;
        }
    }
}
