import QtQuick
import Lanmere.Core
import Lanmere.Home

// The signed-in desktop home: rail, sidebar, divider and content (conversation, right panel
// or placeholder), all following the selection and panel state.
Rectangle {
    id: root

    readonly property alias viewModel: viewModel
    readonly property int mode: viewModel.contentMode
    readonly property bool chatShown: mode === HomeDesktopViewModel.Chat || mode === HomeDesktopViewModel.ChatWithPanel
    readonly property bool panelShown: mode === HomeDesktopViewModel.ChatWithPanel || mode === HomeDesktopViewModel.Panel

    color: Theme.colors.background

    HomeDesktopViewModel {
        id: viewModel

        objectName: "homeViewModel"
    }

    NavRail {
        id: rail

        objectName: "navRail"
        width: 68
        height: parent.height
        viewModel: viewModel
    }

    Rectangle {
        id: sidebar

        objectName: "sidebar"
        x: rail.width
        width: viewModel.sidebarWidth
        height: parent.height
        color: Theme.colors.surface

        KeyedPage {
            objectName: "sidebarContent"
            anchors.fill: parent
            active: !contactsPane.wanted
            key: viewModel.sidebarPage
            page: viewModel.sidebarPage
            inputs: viewModel.sidebarInputs
        }

        // The contacts screen, once shown, lives on behind the other sections: its search,
        // its place in the list and its tick are kept.
        KeyedPage {
            id: contactsPane

            readonly property bool wanted: viewModel.sidebarPage === "ContactsPage"
            property bool built: false

            objectName: "sidebarContacts"
            anchors.fill: parent
            visible: wanted
            active: wanted || built
            key: "ContactsPage"
            page: "ContactsPage"
            onWantedChanged: built = built || wanted
            Component.onCompleted: built = wanted

            Binding on inputs {
                when: contactsPane.wanted
                value: viewModel.sidebarInputs
                restoreMode: Binding.RestoreNone
            }
        }
    }

    Rectangle {
        id: divider

        objectName: "divider"
        x: sidebar.x + sidebar.width
        width: 1
        height: parent.height
        color: Theme.colors.separator

        // A wider grip than the line, centred on it.
        Item {
            objectName: "dividerGrip"
            x: -3
            width: 7
            height: parent.height

            HoverHandler {
                cursorShape: Qt.SplitHCursor
            }

            DragHandler {
                property real applied: 0

                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                cursorShape: Qt.SplitHCursor
                onActiveChanged: {
                    if (active)
                        applied = 0
                    else
                        viewModel.endDividerDrag()
                }
                onTranslationChanged: {
                    viewModel.dragDivider(translation.x - applied)
                    applied = translation.x
                }
            }
        }
    }

    Item {
        id: content

        objectName: "content"
        x: divider.x + divider.width
        width: parent.width - x
        height: parent.height

        HomeEmptyState {
            objectName: "emptyState"
            anchors.fill: parent
            visible: root.mode === HomeDesktopViewModel.Placeholder
            state: viewModel.emptyState
        }

        KeyedPage {
            objectName: "chatContent"
            width: root.mode === HomeDesktopViewModel.ChatWithPanel ? parent.width - 361 : parent.width
            height: parent.height
            active: root.chatShown
            key: viewModel.chatKey
            page: viewModel.chatPage
            inputs: viewModel.chatInputs
        }

        Rectangle {
            visible: root.mode === HomeDesktopViewModel.ChatWithPanel
            x: parent.width - 361
            width: 1
            height: parent.height
            color: Theme.colors.separator
        }

        DesktopProfilePanelView {
            objectName: "panel"
            x: root.mode === HomeDesktopViewModel.ChatWithPanel ? parent.width - 360 : 0
            width: root.mode === HomeDesktopViewModel.ChatWithPanel ? 360 : parent.width
            height: parent.height
            visible: root.panelShown
            viewModel: viewModel
        }
    }
}
