import QtQuick
import QtWebEngine
import Lanmere.Core
import Lanmere.Kit

// A web view for pages from outside the client (links in peers' messages, the server's
// portal), kept without reach into it: the shared off-the-record profile, no script bridge,
// local content kept from files and remote addresses, every permission a page asks for
// (camera, microphone, location, notifications, screen capture) refused, no file dialogs,
// only http(s) followed, and a page's new window opened in this same view.
WebEngineView {
    id: view

    // The profile is made in C++ (WebContentPolicy), which knows it only as a QObject.
    profile: WebContentPolicy.profile() // qmllint disable type
    backgroundColor: Theme.inAppBrowser.webFill
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanPaste: false
    settings.pluginsEnabled: false
    settings.screenCaptureEnabled: false
    settings.allowWindowActivationFromJavaScript: false
    settings.webRTCPublicInterfacesOnly: true

    onNavigationRequested: request => {
        if (!WebContentPolicy.allowsNavigation(request.url))
            request.reject()
    }
    onNewWindowRequested: request => {
        if (WebContentPolicy.allowsNavigation(request.requestedUrl))
            view.url = request.requestedUrl
    }
    onFeaturePermissionRequested: (origin, feature) => view.grantFeaturePermission(origin, feature, false)
    onFileDialogRequested: request => {
        request.accepted = true
        request.dialogReject()
    }
    onRegisterProtocolHandlerRequested: request => request.reject()
}
