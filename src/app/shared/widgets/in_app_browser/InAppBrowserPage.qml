pragma ComponentBehavior: Bound

import QtQuick
import QtWebEngine
import Lanmere.Core
import Lanmere.Kit

// The in-app browser: a panel risen over the calling screen, whose dimmed barrier stays
// uncovered above it (a click there closes the panel, as do Esc and the close button). Its
// header shows the page's domain with a lock for https and a spinner while loading, and pulls
// the panel down: far or fast enough closes it, else it snaps back. Under it, the 2 px progress
// line and the web view.
AppPage {
    id: root

    required property string url
    // How much of the route's barrier shows (the root stack reads it): less as the panel is
    // dragged down.
    readonly property real scrimFade: pageModel.scrimFade

    objectName: "inAppBrowserPage"
    viewModel: pageModel
    hasTopBar: false
    color: "transparent"
    // The keys go to the panel, not to the page it covers.
    Component.onCompleted: root.forceActiveFocus()

    InAppBrowserViewModel {
        id: pageModel

        objectName: "inAppBrowserViewModel"
        url: root.url
        embedded: root.embedded
        onReloadRequested: web.reload()
    }

    Rectangle {
        id: panel

        objectName: "inAppBrowserPanel"
        y: Theme.inAppBrowser.panelTopGap + pageModel.dragOffset
        width: parent.width
        // The lower corners go below the edge: only the upper ones show round.
        height: parent.height - Theme.inAppBrowser.panelTopGap + radius
        radius: Theme.inAppBrowser.panelRadius
        color: Theme.inAppBrowser.panelFill
        clip: true
        transform: Scale {
            origin.x: panel.width / 2
            xScale: pageModel.panelScale
            yScale: pageModel.panelScale
        }

        // Clicks on the panel stay on it, never reaching the barrier below.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        InAppBrowserHeader {
            id: header

            width: parent.width
            model: pageModel
            onCloseClicked: pageModel.close()
            onMoreClicked: sheet.open()
        }

        Rectangle {
            id: progressLine

            objectName: "inAppBrowserProgress"
            anchors.top: header.bottom
            width: parent.width * pageModel.progress
            height: Theme.inAppBrowser.progressHeight
            visible: pageModel.isLoading
            color: Theme.inAppBrowser.accent
        }

        WebContentView {
            id: web

            objectName: "inAppBrowserWeb"
            anchors.top: header.bottom
            anchors.topMargin: Theme.inAppBrowser.progressHeight
            width: parent.width
            height: root.height - panel.y - header.height - Theme.inAppBrowser.progressHeight
            url: pageModel.url
            onLoadingChanged: info => {
                if (info.status === WebEngineView.LoadStartedStatus)
                    pageModel.loadStarted(info.url)
                else
                    pageModel.loadEnded(info.url)
            }
            onLoadProgressChanged: pageModel.progressReported(web.loadProgress)
            onUrlChanged: pageModel.urlReported(web.url)
            onTitleChanged: pageModel.titleReported(web.title)
        }
    }

    InAppBrowserMoreSheet {
        id: sheet

        model: pageModel
    }
}
