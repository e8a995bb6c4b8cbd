import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The open conversation: the wallpaper, the top bar, the pinned and announcement strips, the
// message list and the bottom slot, over one page object per chat and account.
AppPage {
    id: root

    required property string chatId
    required property string name
    required property var avatar
    // A ChatType position or its name ("private", "group", "channel").
    required property var chatType
    required property var action
    required embedded

    readonly property alias pageState: pageState

    viewModel: pageState
    title: root.name
    hasTopBar: false
    color: Theme.colors.background
    separatorColor: Theme.colors.outline

    backdrop: ChatBackgroundWidget {
        id: wallpaper

        objectName: "chatBackground"
        anchors.fill: parent
    }

    ChatDetailPageState {
        id: pageState

        objectName: "chatDetailState"
        chatId: root.chatId
        name: root.name
        avatar: root.avatar
        chatType: root.chatType
        action: root.action
        embedded: root.embedded
    }

    ChatTopBar {
        id: topBar

        objectName: "chatTopBar"
        z: 1
        width: parent.width
        page: pageState
        blurSource: wallpaper
        onBackClicked: root.goBack()
        onMoreClicked: button => headerMenu.openFrom(button, pageState.headerActions._showMoreOptions())
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: topBar.height
        spacing: 0

        ChatNoticeStrip {
            objectName: "pinnedStrip"
            Layout.fillWidth: true
            visible: pageState.pinned !== null && pageState.pinned.shown
            glyph: "push_pin"
            text: pageState.pinned ? pageState.pinned.text : ""
            accent: Theme.colors.info
            tint: Theme.colors.infoSoft
            closeTip: "取消置顶"
            onTapped: pageState.openPinnedMessage()
            onCloseTapped: pageState.pinned.unpin()
        }

        ChatNoticeStrip {
            objectName: "announcementStrip"
            Layout.fillWidth: true
            visible: pageState.announcement !== null && pageState.announcement.shown
            glyph: "megaphone"
            text: pageState.announcement ? pageState.announcement.text : ""
            accent: Theme.colors.warning
            tint: Theme.colors.warningSoft
            closeTip: qsTrId("close")
            onTapped: pageState.announcement.showAnnouncementDetail()
            onCloseTapped: pageState.announcement.dismiss()
        }

        MeetingBanner {
            objectName: "meetingBanner"
            Layout.fillWidth: true
            visible: pageState.meeting !== null && pageState.meeting.bannerShown
            meeting: pageState.meeting
        }

        // The message list, the jump button and the drop overlay; the composer's place under it.
        Loader {
            id: messageArea

            objectName: "messageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    Connections {
        function onListTapped() {
            pageState.dismissKeyboardAndEmoji()
        }

        function onMentionRequested(senderId: string, senderName: string) {
            pageState.composer._mentionUser(senderId, senderName)
        }

        function onScrollStarted() {
            pageState.composer.focus.onScrollStarted()
        }

        function onScrolled() {
            pageState.composer.focus.onScrolled()
        }

        function onMessageOptionsRequested(messageId: string, position: point) {
            pageState.messageMenu._showMessageOptions(messageId, position, Qt.size(root.Window.width, root.Window.height))
        }

        function onSelectionToggled(messageId: string) {
            pageState.selection._toggleMessageSelection(messageId)
        }

        target: messageArea.item
        ignoreUnknownSignals: true
    }

    Component {
        id: inputAreaComponent

        InputAreaView {
            objectName: "inputArea"
        }
    }

    Connections {
        function onDetailRequested(text: string) {
            announcementSheet.text = text
            announcementSheet.open()
        }

        target: pageState.announcement
    }

    AnnouncementSheet {
        id: announcementSheet

        objectName: "announcementSheet"
    }

    ChatMeetingSheets {
        meeting: pageState.meeting
    }

    ChatHeaderMenu {
        id: headerMenu

        objectName: "chatHeaderMenu"
        onChosen: value => pageState.headerActions.chooseMenuEntry(value)
    }

    Connections {
        function onLeaveConfirmRequested() {
            leaveSheet.open()
        }

        target: pageState.headerActions
    }

    LeaveChatSheet {
        id: leaveSheet

        objectName: "leaveChatSheet"
        question: pageState.headerActions ? pageState.headerActions.leaveQuestion : ""
        note: pageState.headerActions ? pageState.headerActions.leaveNote : ""
        action: pageState.headerActions ? pageState.headerActions.leaveAction : ""
        onConfirmed: pageState.headerActions._leaveChat()
    }

    // The message menu, its actions' sheet, dialog and bursts, and the selection bar.
    Component {
        id: selectionBarComponent

        SelectionActionBar {
            objectName: "selectionBar"
        }
    }

    // The voice recording bar, in the input area's place while recording.
    Component {
        id: voiceBarComponent

        VoiceRecordOverlay {
            objectName: "voiceRecordOverlay"
        }
    }

    Binding {
        target: messageArea.item
        property: "bottomComponent"
        value: pageState.selection && pageState.selection.active ? selectionBarComponent
             : pageState.voiceRecord && pageState.voiceRecord.isRecording ? voiceBarComponent
             : inputAreaComponent
        when: messageArea.item !== null
    }

    // The attach button's sheet and the camera's choice, made when first asked for (idle popups
    // in the page caught the theme changes meant for the header menu's closed items), and the
    // file dialogs behind the picks.
    Loader {
        id: attachmentSheet

        active: false
        sourceComponent: AttachmentSheet {
            objectName: "attachmentSheet"
        }
        onLoaded: {
            const sheet = item as AttachmentSheet
            sheet.options = Qt.binding(() => pageState.attachments ? pageState.attachments.options : [])
            sheet.chosen.connect(value => pageState.attachments.chooseOption(value))
        }
    }

    Loader {
        id: captureSheet

        active: false
        sourceComponent: AttachmentSheet {
            objectName: "captureSheet"
        }
        onLoaded: {
            const sheet = item as AttachmentSheet
            sheet.options = Qt.binding(() => pageState.attachments ? pageState.attachments.captureOptions : [])
            sheet.chosen.connect(value => pageState.attachments.chooseCapture(value))
        }
    }

    Connections {
        function onSheetRequested() {
            attachmentSheet.active = true;
            (attachmentSheet.item as AttachmentSheet).open()
        }

        function onCaptureSheetRequested() {
            captureSheet.active = true;
            (captureSheet.item as AttachmentSheet).open()
        }

        target: pageState.attachments
    }

    AttachmentFileDialogs {
        picker: pageState.attachments ? pageState.attachments.dialogPicker : null
    }

    Loader {
        id: messageMenuLoader

        objectName: "messageMenuLoader"
    }

    Connections {
        function onMenuChanged() {
            const menu = pageState.messageMenu.menu
            if (menu)
                messageMenuLoader.setSource("qrc:/Lanmere/Chat/widgets/message_context_menu/MessageContextMenu.qml",
                                            { objectName: "messageContextMenu", menuState: menu, blurSource: root })
            else
                messageMenuLoader.source = ""
        }

        target: pageState.messageMenu
    }

    ForwardSheet {
        objectName: "forwardSheet"
        forward: pageState.forward
    }

    MessageSaveDialog {
        id: saveDialog

        onSaveChosen: (messageId, file) => pageState.messageActions.saveFileTo(messageId, file)
    }

    Connections {
        function onSaveAsRequested(messageId: string, title: string, proposedName: string) {
            saveDialog.ask(messageId, title, proposedName)
        }

        target: pageState.messageActions
    }

    // Over the whole window: a burst plays in its middle, wherever the bubble was.
    DeleteBurstLayer {
        objectName: "deleteBursts"
        parent: Overlay.overlay
        anchors.fill: parent
        actions: pageState.messageActions
    }

    TopToastLayer {
        objectName: "topToasts"
        z: 2
        anchors.fill: parent
        toasts: pageState.topToasts
    }

    // The page object has made its timeline by now (a page without a chat has none).
    Component.onCompleted: {
        if (pageState.timeline)
            messageArea.setSource("qrc:/Lanmere/Chat/widgets/message_list/ChatMessageList.qml",
                                  { timeline: pageState.timeline, page: pageState,
                                    bottomComponent: inputAreaComponent })
    }
}
