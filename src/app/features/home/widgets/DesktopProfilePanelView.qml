import QtQuick
import Lanmere.Home

// The right panel: the page of the current request, in its settings frame where it has a
// title, or the chats placeholder when the request names nothing to show.
Item {
    id: root

    required property HomeDesktopViewModel viewModel
    readonly property bool hasPage: viewModel.panelPage.length > 0

    HomeEmptyState {
        objectName: "panelEmptyState"
        anchors.fill: parent
        visible: !root.hasPage
        state: root.viewModel.panelEmptyState
    }

    KeyedPage {
        objectName: "panelContent"
        anchors.fill: parent
        active: root.visible && root.hasPage
        key: root.viewModel.panelKey
        page: root.viewModel.panelContentPage
        inputs: root.viewModel.panelContentInputs
        onCloseRequested: root.viewModel.closePanel()
    }
}
