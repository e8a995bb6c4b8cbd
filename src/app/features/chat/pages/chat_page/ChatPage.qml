pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The conversation list: a top bar (edit pill when routed, title, select all or the create
// button), the search box, the folder tabs, the rows or the empty view, and in edit mode the
// bottom bar. Embedded in the desktop shell's sidebar it writes the shell's selection and
// panel requests instead of pushing pages. Its first loads start after its first frame.
AppPage {
    id: root

    required embedded
    // The list's view model by its own type (inside the preview, `viewModel` is the preview's).
    readonly property ChatPageViewModel listModel: viewModel
    readonly property color accent: Theme.colors.accent
    readonly property color grey: Theme.colors.textSecondary

    // A long press on a touch row: the chat's preview.
    signal previewRequested(string chatId)

    // The preview of a chat over the list (the routed list's long press); the embedded list
    // offers none.
    function showChatPreview(chatId: string) {
        if (!root.embedded)
            chatPreview.createObject(root, { chatId: chatId, colors: Theme.colors, blurSource: root })
    }

    viewModel: viewModel
    hasBack: false
    centerTitle: true
    title: viewModel.title
    titleColor: viewModel.refreshing && !viewModel.editMode ? root.grey : Theme.colors.textPrimary
    color: Theme.colors.surface
    topBarColor: Theme.topBarTranslucent
    topBarBlurSigma: Theme.chatHeader.blurSigma

    onPreviewRequested: chatId => root.showChatPreview(chatId)

    ChatPageViewModel {
        id: viewModel

        objectName: "chatPageViewModel"
        embedded: root.embedded
        onCreateGroupRequested: createSheets.showCreateGroupSheet()
        onCreateChannelRequested: createSheets.showCreateChannelSheet()
        onDeleteConfirmationRequested: deleteDialog.open()
    }

    // Where the touch rows were left open while their rows are rebuilt.
    ChatRowSwipeStates {
        id: openSwipes
    }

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
        radius: height / 2
        color: Theme.colors.accentSoft

        Text {
            id: editLabel

            anchors.centerIn: parent
            text: viewModel.editButtonText
            font.pixelSize: Theme.bodySmall.size
            font.weight: Font.Medium
            color: root.accent
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: viewModel.toggleEditMode()
        }
    }

    titleLeading: AppSpinner {
        anchors.verticalCenter: parent.verticalCenter
        visible: viewModel.refreshing && !viewModel.editMode
        width: 14
        height: 14
        color: root.grey
    }

    actions: [
        Text {
            objectName: "selectAllButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: viewModel.editMode
            text: viewModel.selectAllText
            font.pixelSize: Theme.labelMedium.size
            color: root.accent

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                cursorShape: Qt.PointingHandCursor
                onClicked: viewModel.selectAll()
            }
        },
        AbstractButton {
            id: createButton

            objectName: "createButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !viewModel.editMode
            width: 36
            height: 36
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: qsTrId("create")
            Keys.onReturnPressed: createOptions.open()
            Keys.onEnterPressed: createOptions.open()
            onClicked: createOptions.open()

            background: Rectangle {
                radius: width / 2
                color: createButton.hovered ? Theme.colors.accentSoftHover : Theme.colors.accentSoft
                border.width: createButton.visualFocus ? 2 : 0
                border.color: root.accent
            }
            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    glyph: "add"
                    color: root.accent
                }
            }
        }
    ]

    AbstractButton {
        id: searchBox

        objectName: "searchBox"
        x: 12
        width: parent.width - 24
        height: 36
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: viewModel.searchText
        Keys.onReturnPressed: viewModel.openSearch()
        Keys.onEnterPressed: viewModel.openSearch()
        onClicked: viewModel.openSearch()

        background: Rectangle {
            radius: Theme.radius.md
            color: Theme.colors.control
            border.width: searchBox.visualFocus ? 2 : 0
            border.color: root.accent
        }
        contentItem: Item {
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
                    text: viewModel.searchText
                    font.pixelSize: Theme.labelMedium.size
                    color: root.grey
                }
            }
        }
    }

    FolderTabs {
        id: tabs

        objectName: "folderTabs"
        y: searchBox.y + searchBox.height + 4
        width: parent.width
        tabs: viewModel.folderTabs
        fadeColor: root.color
        blurSource: root.backdropItem
        onTapped: index => viewModel.selectFolder(index)
    }

    AppListView {
        id: list

        objectName: "chatList"
        y: tabs.y + tabs.height
        width: parent.width
        height: parent.height - y
        visible: !viewModel.empty
        Accessible.name: viewModel.title
        model: viewModel.chats
        // Room under the last row: for the edit bar in edit mode.
        bottomMargin: viewModel.editMode ? 100 : 20
        delegate: ChatPageRow {
            width: ListView.view.width
            editing: viewModel.editMode
            desktop: root.embedded
            swipeStates: openSwipes
            onLongPressed: root.previewRequested(chatId)
            onTapped: editing ? viewModel.toggleSelected(chatId) : viewModel.openChat(chatId)
            onActionChosen: action => viewModel.swipeAction(chatId, action)
        }
    }

    Column {
        objectName: "emptyView"
        anchors.horizontalCenter: parent.horizontalCenter
        y: list.y + Math.max(0, (list.height - height) / 2)
        visible: viewModel.empty
        spacing: Theme.spacing.md

        VisibleLottie {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            asset: "assets/emoji/lottie/hatched_chick.json"
            fallbackText: "🐣"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: viewModel.emptyText
            font.pixelSize: Theme.bodyMedium.size
            color: root.grey
        }
        AppTextButton {
            objectName: "startChatButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: viewModel.startChatText
            onClicked: createOptions.open()
        }
    }

    EditBottomBar {
        objectName: "editBottomBar"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: viewModel.editMode
        viewModel: viewModel
    }

    CreateOptionsSheet {
        id: createOptions

        objectName: "createOptions"
        options: viewModel.createOptions
        onChosen: option => viewModel.createOption(option)
    }

    ChatDeleteDialog {
        id: deleteDialog

        objectName: "deleteDialog"
        title: viewModel.deleteDialogTitle
        onConfirmed: viewModel.performDelete()
    }

    CreateSheets {
        id: createSheets
    }

    Component {
        id: chatPreview

        ChatPreviewDialog {
            id: preview

            onOpenChosen: root.listModel.openPreviewedChat(preview.viewModel)
            onActionChosen: action => root.listModel.swipeAction(preview.chatId, action)
            onFinished: preview.destroy()
        }
    }
}
