import QtQuick
import QtWebEngine
import Lanmere.Kit
import Lanmere.Portal

// The portal's web view, made by the portal only once the runtime check passed: it loads what
// the model asks for and reports loading and load errors back.
WebContentView {
    id: view

    required property PortalWebViewModel model
    // A load cut short by the next one is no failure of the site.
    readonly property int abortedError: -3

    objectName: "portalWebView"
    Component.onCompleted: view.url = view.model.viewUrl
    onLoadingChanged: info => {
        view.model.loadingReported(info.status === WebEngineView.LoadStartedStatus)
        if (info.status === WebEngineView.LoadFailedStatus && info.errorCode !== view.abortedError)
            view.model.loadFailed()
    }

    Connections {
        function onLoadRequested(address: url) {
            view.url = address
        }

        target: view.model
    }
}
