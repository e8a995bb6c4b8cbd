import QtQuick
import Lanmere.Core
import Lanmere.Home

// A right-panel frame: a top bar with the back control and the centred title, the page below.
Rectangle {
    id: root

    required property string title
    // The framed page: its QML type name and inputs.
    required property string page
    required property var inputs

    signal closeRequested

    color: Theme.colors.surfaceGrouped

    DesktopPanelBar {
        id: bar

        width: parent.width
        title: root.title
        onBack: root.closeRequested()
    }

    HomeSubPage {
        objectName: "framedPage"
        anchors.top: bar.bottom
        width: parent.width
        height: parent.height - bar.height
        page: root.page
        inputs: root.inputs
    }
}
