import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Portal

// The portal's website in a web view, filling the portal area: a progress circle until the
// first load is under way, the loading line along the top and the button that opens the site
// in the system browser. When the runtime is missing, nothing is configured or the page
// cannot be loaded, the card that opens the site outside takes its place with the reason.
// The web view itself loads only once the runtime check passed, so Qt WebEngine stays out of
// every start that does not show the portal.
Item {
    id: root

    required property string title
    required property string url
    required property bool isDesktop
    // Set up (the runtime check, the view and its first load) once active.
    property bool active: true

    objectName: "customPortalContent"

    PortalWebViewModel {
        id: viewModel

        objectName: "portalWebViewModel"
        title: root.title
        url: root.url
        active: root.active
    }

    Item {
        anchors.fill: parent
        visible: !viewModel.hasError

        // By its address, so the engine's module is imported only once the view is made.
        Loader {
            id: web

            objectName: "portalWebLoader"
            anchors.fill: parent
            visible: viewModel.isReady
            active: viewModel.controllerInitialized
            onActiveChanged: {
                if (active)
                    web.setSource(Qt.resolvedUrl("PortalWebContent.qml"), { model: viewModel })
            }
        }
        AppProgressRing {
            objectName: "portalProgress"
            anchors.centerIn: parent
            width: Theme.spacing.xxl
            height: width
            visible: !viewModel.isReady
            value: 0.25
            color: Theme.inAppBrowser.accent
        }
        PortalLoadingLine {
            objectName: "portalLoadingLine"
            width: parent.width
            height: Theme.inAppBrowser.progressHeight
            running: viewModel.isLoading
        }
        IconButton {
            objectName: "portalOpenExternally"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.inAppBrowser.openMargin
            implicitWidth: Theme.inAppBrowser.openSize
            implicitHeight: Theme.inAppBrowser.openSize
            icon.source: "qrc:/app/assets/icons/open_in_new.svg"
            icon.color: Theme.inAppBrowser.openIcon
            tip: viewModel.openTip
            onClicked: viewModel.openExternally()

            background: Rectangle {
                radius: Theme.inAppBrowser.openRadius
                color: Theme.inAppBrowser.openFill
            }
        }
    }

    PortalExternalFallback {
        anchors.fill: parent
        visible: viewModel.hasError
        title: root.title
        url: root.url
        isDesktop: root.isDesktop
        errorMessage: viewModel.errorMessage
    }
}
