pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment's pictures side by side, one window-wide page each: every picture fitted inside the
// window and decoded at the window's size in device pixels, zoomable by wheel and pinch, with
// a white spinner while it loads and a dimmed broken picture when it fails. A click closes.
ListView {
    id: pager

    required property MomentViewerModel viewer
    // Before a page index, the page's objectName (its picture's tag); none by default.
    property string tagPrefix

    signal closeRequested

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: Motion.duration(250)
    interactive: count > 1
    clip: true
    model: pager.viewer.sources
    currentIndex: pager.viewer.currentIndex
    onCurrentIndexChanged: pager.viewer.currentIndex = currentIndex
    Component.onCompleted: positionViewAtIndex(pager.viewer.currentIndex, ListView.Beginning)

    delegate: Item {
        id: page

        required property url modelData
        required property int index

        objectName: (pager.tagPrefix !== "" ? pager.tagPrefix : "momentViewerPage_") + page.index
        width: pager.width
        height: pager.height

        ZoomView {
            id: zoom

            objectName: "momentViewerZoom_" + page.index
            anchors.fill: parent
            source: page.modelData
            decodeSize: Qt.size(pager.width * Screen.devicePixelRatio, pager.height * Screen.devicePixelRatio)
            opacity: zoom.status === Image.Ready ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(Theme.momentOps.viewerFade) }
            }
        }
        AppSpinner {
            objectName: "momentViewerSpinner"
            anchors.centerIn: parent
            visible: zoom.status === Image.Loading
            width: 32
            height: 32
            color: Theme.momentOps.viewerInk
        }
        AppIcon {
            objectName: "momentViewerBroken_" + page.index
            anchors.centerIn: parent
            visible: zoom.status === Image.Error || String(page.modelData) === ""
            width: Theme.momentOps.viewerFailedIcon
            height: width
            glyph: "broken_image"
            color: Theme.momentOps.viewerDim
        }
        TapHandler {
            onTapped: pager.closeRequested()
        }
    }
}
