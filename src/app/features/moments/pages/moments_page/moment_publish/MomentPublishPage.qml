pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// Writing a moment: the header with "发布", the editor with the picked media, the upload status
// and the topics, the toolbar, and the emoji panel sliding up under it. A tap in the content
// area that no control takes closes the panel, else gives the editor the focus.
AppPage {
    id: root

    required property bool isDark
    required property bool isDesktop

    objectName: "momentPublishPage"
    viewModel: pageModel
    hasTopBar: false
    color: Theme.momentPages.pageFill

    MomentPublishViewModel {
        id: pageModel

        objectName: "momentPublishViewModel"
        isDark: root.isDark
        isDesktop: root.isDesktop
        embedded: root.embedded
        onReleaseFocus: editor.focus = false
        onFocusRequested: editor.forceActiveFocus()
        // The draft's text is the view model's: a text set there shows in the editor.
        onTextChanged: {
            if (editor.text !== pageModel.text)
                editor.text = pageModel.text
        }
    }

    // The field's selection as the emoji panel needs it: its anchor is the end opposite the
    // caret, and a field never focused has none.
    function insertCode(code: string, mention: bool) {
        const selected = d.hadSelection
        const base = editor.cursorPosition === editor.selectionStart ? editor.selectionEnd : editor.selectionStart
        const start = selected ? editor.selectionStart : -1
        const end = selected ? editor.selectionEnd : -1
        const edit = mention ? pageModel.insertMention(editor.text, start, end, selected ? base : -1)
                             : pageModel.emojiSelected(editor.text, start, end, selected ? base : -1, code)
        editor.text = edit.text
        editor.cursorPosition = edit.cursor
        d.hadSelection = true
    }

    QtObject {
        id: d

        property bool hadSelection: false
    }

    PublishHeader {
        id: header

        width: parent.width
        model: pageModel
        onVisibilityRequested: {
            pageModel.sheetOpening()
            visibilitySheet.open()
        }
    }

    Flickable {
        id: scroller

        objectName: "momentPublishScroller"
        anchors.top: header.bottom
        width: parent.width
        height: toolbar.y - header.height
        contentWidth: width
        contentHeight: Math.max(content.height, height)
        clip: true

        ScrollBar.vertical: ScrollBar {}

        // The scroller takes presses for itself: taps on its empty space come here.
        Item {
            objectName: "momentPublishArea"
            width: scroller.width
            height: scroller.contentHeight

            TapHandler {
                onTapped: pageModel.areaTapped()
            }
        }

        Column {
            id: content

            width: scroller.width
            padding: Theme.spacing.lg
            spacing: Theme.spacing.md

            TextArea {
                id: editor

                objectName: "momentPublishEditor"
                width: content.width - 2 * content.padding
                height: Math.max(implicitHeight, 5 * metrics.lineSpacing + topPadding + bottomPadding)
                wrapMode: TextEdit.Wrap
                placeholderText: "分享你的想法..."
                placeholderTextColor: Theme.momentPages.muted
                font: Theme.momentPages.body.font
                color: Theme.momentPages.body.color
                selectionColor: Theme.momentPages.accent
                selectedTextColor: Theme.momentPages.onAccent
                selectByMouse: true
                activeFocusOnTab: true
                background: null
                padding: 0
                Accessible.name: placeholderText
                onTextChanged: pageModel.text = editor.text
                // Tab leaves the editor for the next control, as in any desktop form.
                Keys.onTabPressed: event => {
                    editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onBacktabPressed: event => {
                    editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    event.accepted = true
                }
                onPressed: pageModel.fieldTapped()
                onActiveFocusChanged: {
                    if (activeFocus)
                        d.hadSelection = true
                }

                FontMetrics {
                    id: metrics

                    font: editor.font
                }
            }

            PublishMediaPreview {
                width: content.width - 2 * content.padding
                model: pageModel
                pageWidth: root.width
                visible: pageModel.images.length > 0 || pageModel.hasVideo
            }

            Row {
                objectName: "momentUploadStatus"
                visible: pageModel.isUploading
                spacing: Theme.spacing.sm

                AppSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.sendSpinner
                    height: width
                    color: Theme.momentPages.accent
                }
                AppText {
                    objectName: "momentUploadStatusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.uploadStatus
                    font: Theme.momentPublish.status.font
                    color: Theme.momentPublish.status.color
                }
            }

            Flow {
                objectName: "momentPublishTopics"
                width: content.width - 2 * content.padding
                visible: pageModel.topics.length > 0
                spacing: Theme.spacing.sm

                Repeater {
                    model: pageModel.topics

                    PublishTopicChip {
                        required property string modelData
                        required property int index

                        objectName: "momentTopicChip" + index
                        label: "#" + modelData
                        onRemoved: pageModel.removeTopic(index)
                    }
                }
            }
        }
    }

    PublishToolbar {
        id: toolbar

        width: parent.width
        y: panelArea.y - height
        model: pageModel
        onAlbum: pageModel.pickImages()
        onCamera: pageModel.takePhoto()
        onVideo: pageModel.pickVideo()
        onTopic: {
            pageModel.sheetOpening()
            topicSheet.open()
        }
        onMention: root.insertCode("@", true)
    }

    Item {
        id: panelArea

        objectName: "momentPublishEmojiArea"
        width: parent.width
        y: parent.height - height
        height: pageModel.showEmojiPanel ? Theme.momentPages.emojiPanelHeight : 0
        clip: height > 0

        Behavior on height {
            NumberAnimation { duration: Motion.duration(250); easing.type: Easing.OutCubic }
        }

        Repeater {
            model: pageModel.showEmojiPanel || panelArea.height > 0 ? 1 : 0

            EmojiPickerPanel {
                objectName: "momentPublishEmojiPanel"
                width: panelArea.width
                height: Theme.momentPages.emojiPanelHeight
                onSelected: code => root.insertCode(code, false)
            }
        }
    }

    TopicPickerSheet {
        id: topicSheet

        model: pageModel
    }
    VisibilityPickerSheet {
        id: visibilitySheet

        model: pageModel
    }
}
