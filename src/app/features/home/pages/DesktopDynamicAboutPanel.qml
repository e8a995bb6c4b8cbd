import QtQuick
import Lanmere.Core
import Lanmere.Home

// The right panel's about page: its own bar ("关于", the back control closes the panel) over
// the product name and version.
Rectangle {
    id: root

    signal closeRequested

    color: Theme.colors.surfaceGrouped

    DesktopAboutPanelViewModel {
        id: viewModel
    }

    DesktopPanelBar {
        id: bar

        width: parent.width
        title: "关于"
        onBack: root.closeRequested()
    }

    AboutBody {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: bar.height / 2
        width: Math.min(parent.width - 48, 420)
        title: viewModel.title
        versionText: viewModel.versionText
    }
}
