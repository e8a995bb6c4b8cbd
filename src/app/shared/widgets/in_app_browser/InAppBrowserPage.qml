import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The in-app browser's sheet over the calling screen. Until the client embeds a web view it
// holds the stand-in page with the url. The dimmed barrier above the sheet stays uncovered: a
// click there closes the sheet (the root stack's scrim does), as do Esc and the close arrow.
FocusScope {
    id: root

    required property string url

    function close() {
        if (Router.canPop)
            Router.pop()
    }

    objectName: "inAppBrowserPage"
    focus: true
    Keys.onEscapePressed: root.close()
    // The keys go to the sheet, not to the page it covers.
    Component.onCompleted: root.forceActiveFocus()

    Rectangle {
        id: sheet

        objectName: "inAppBrowserSheet"
        y: Theme.discover.sheetTopGap
        width: parent.width
        // The lower corners go below the edge: only the upper ones show round.
        height: parent.height - y + radius
        radius: Theme.discover.sheetRadius
        color: Theme.discover.sheetFill

        // Clicks on the sheet stay on it, never reaching the barrier below.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        PlaceholderPage {
            y: sheet.radius
            width: parent.width
            height: parent.height - 2 * sheet.radius
            color: "transparent"
            pageName: "InAppBrowserPage"
            inputs: ({ url: root.url })
            closable: true
            onCloseRequested: root.close()
        }
    }
}
