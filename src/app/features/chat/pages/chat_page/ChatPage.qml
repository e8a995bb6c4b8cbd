pragma ComponentBehavior: Bound

import QtQuick
import app

// The conversation list: a top bar (edit pill when routed, title, select all or the create
// button), the search box, the folder tabs, the rows or the empty view, and in edit mode the
// bottom bar. Embedded in the desktop shell's sidebar it writes the shell's selection and
// panel requests instead of pushing pages. Its first loads start after its first frame.
AppPage {
    id: root

    required embedded
    readonly property alias pageModel: pageModel
    readonly property color accent: "#6366F1"
    readonly property color grey: "#8A8A8A"

    // A long press on a touch row: the chat's preview.
    signal previewRequested(string chatId)

    // The preview of a chat over the list (the routed list's long press); the embedded list
    // offers none.
    function showChatPreview(chatId: string) {
        if (!root.embedded)
            chatPreview.createObject(root, { chatId: chatId, isDark: Theme.dark })
    }

    viewModel: pageModel
    hasBack: false
    centerTitle: true
    title: pageModel.title
    titleColor: pageModel.refreshing && !pageModel.editMode ? root.grey : Theme.onSurface
    color: Theme.dark ? "#0D0D0D" : "#F7F7F7"
    topBarColor: Theme.dark ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(0xF7 / 255, 0xF7 / 255, 0xF7 / 255, 0.85)

    onPreviewRequested: chatId => root.showChatPreview(chatId)

    // A tap anywhere takes the keyboard focus away from whatever held it.
    backdrop: TapHandler {
        onTapped: root.forceActiveFocus()
    }

    leading: Rectangle {
        objectName: "editButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.embedded
        width: editLabel.implicitWidth + 24
        height: 30
        radius: 15
        color: Qt.rgba(0x63 / 255, 0x66 / 255, 0xF1 / 255, 0.12)

        Text {
            id: editLabel

            anchors.centerIn: parent
            text: pageModel.editButtonText
            font.pixelSize: 14
            font.weight: Font.Medium
            color: root.accent
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: pageModel.toggleEditMode()
        }
    }

    titleLeading: AppSpinner {
        anchors.verticalCenter: parent.verticalCenter
        visible: pageModel.refreshing && !pageModel.editMode
        width: 14
        height: 14
        color: root.grey
    }

    actions: [
        Text {
            objectName: "selectAllButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: pageModel.editMode
            text: pageModel.selectAllText
            font.pixelSize: 15
            color: root.accent

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                onClicked: pageModel.selectAll()
            }
        },
        Rectangle {
            objectName: "createButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !pageModel.editMode
            width: 36
            height: 36
            radius: 18
            color: createArea.containsMouse ? Qt.rgba(0x63 / 255, 0x66 / 255, 0xF1 / 255, 0.18)
                                            : Qt.rgba(0x63 / 255, 0x66 / 255, 0xF1 / 255, 0.10)

            AppIcon {
                anchors.centerIn: parent
                width: 20
                height: 20
                glyph: "add"
                color: root.accent
            }
            MouseArea {
                id: createArea

                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: createOptions.open()
            }
        }
    ]

    ChatPageViewModel {
        id: pageModel

        objectName: "chatPageViewModel"
        embedded: root.embedded
        onCreateGroupRequested: createSheets.showCreateGroupSheet()
        onCreateChannelRequested: createSheets.showCreateChannelSheet()
        onDeleteConfirmationRequested: deleteDialog.open()
    }

    // Where the touch rows were left open while their rows are rebuilt.
    ChatRowSwipeStates {
        id: swipeStates
    }

    Rectangle {
        id: searchBox

        objectName: "searchBox"
        x: 12
        width: parent.width - 24
        height: 36
        radius: 10
        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)

        Row {
            anchors.centerIn: parent
            spacing: 6

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                glyph: "search"
                color: root.grey
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.searchText
                font.pixelSize: 15
                color: root.grey
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: pageModel.openSearch()
        }
    }

    FolderTabs {
        id: tabs

        objectName: "folderTabs"
        y: searchBox.y + searchBox.height + 4
        width: parent.width
        tabs: pageModel.folderTabs
        onTapped: index => pageModel.selectFolder(index)
    }

    ListView {
        id: list

        objectName: "chatList"
        y: tabs.y + tabs.height
        width: parent.width
        height: parent.height - y
        visible: !pageModel.empty
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: pageModel.chats
        // Room under the last row: for the edit bar in edit mode.
        bottomMargin: pageModel.editMode ? 100 : 20
        delegate: ChatPageRow {
            width: ListView.view.width
            editing: pageModel.editMode
            desktop: root.embedded
            swipeStates: swipeStates
            onLongPressed: root.previewRequested(chatId)
            onTapped: editing ? pageModel.toggleSelected(chatId) : pageModel.openChat(chatId)
            onActionChosen: action => pageModel.swipeAction(chatId, action)
        }
    }

    Column {
        objectName: "emptyView"
        anchors.horizontalCenter: parent.horizontalCenter
        y: list.y + Math.max(0, (list.height - height) / 2)
        visible: pageModel.empty
        spacing: 12

        VisibleLottie {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            asset: "assets/emoji/lottie/hatched_chick.json"
            fallbackText: "🐣"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: pageModel.emptyText
            font.pixelSize: 16
            color: root.grey
        }
        AppTextButton {
            objectName: "startChatButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: pageModel.startChatText
            onClicked: createOptions.open()
        }
    }

    EditBottomBar {
        objectName: "editBottomBar"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: pageModel.editMode
        viewModel: pageModel
    }

    CreateOptionsSheet {
        id: createOptions

        objectName: "createOptions"
        options: pageModel.createOptions
        onChosen: option => pageModel.createOption(option)
    }

    ChatDeleteDialog {
        id: deleteDialog

        objectName: "deleteDialog"
        title: pageModel.deleteDialogTitle
        onConfirmed: pageModel.performDelete()
    }

    CreateSheets {
        id: createSheets
    }

    Component {
        id: chatPreview

        ChatPreviewDialog {
            id: preview

            onOpenChosen: pageModel.openPreviewedChat(preview.viewModel)
            onActionChosen: action => pageModel.swipeAction(preview.chatId, action)
            onFinished: preview.destroy()
        }
    }
}
