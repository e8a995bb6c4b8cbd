pragma ComponentBehavior: Bound

import QtQuick

// A picture fitted whole into the view that the wheel and a pinch zoom, from the fitted size up
// to three times the size that covers the view, about the point under the cursor or fingers;
// zoomed in, it pans by dragging. At the fitted size it takes no drag, so the page can use one.
Flickable {
    id: root

    property alias source: picture.source
    // The size the picture is decoded at (fitted inside it); its own size when left unset.
    property size decodeSize: Qt.size(-1, -1)
    // 1: fitted whole.
    property real zoom: 1
    readonly property alias status: picture.status
    readonly property bool fitted: zoom <= 1.001
    readonly property real fitScale: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                     ? Math.min(width / picture.implicitWidth, height / picture.implicitHeight) : 1
    readonly property real coverScale: picture.implicitWidth > 0 && picture.implicitHeight > 0
                                       ? Math.max(width / picture.implicitWidth, height / picture.implicitHeight) : 1
    readonly property real maxZoom: Math.max(1, 3 * coverScale / fitScale)
    // The picture as drawn, in the view's coordinates.
    readonly property rect pictureRect: {
        const w = picture.paintedWidth;
        const h = picture.paintedHeight;
        return Qt.rect((contentWidth - w) / 2 - contentX, (contentHeight - h) / 2 - contentY, w, h);
    }

    // Zooms to `target` keeping the content point (x, y) where it shows.
    function zoomAbout(target: real, x: real, y: real) {
        const next = Math.max(1, Math.min(root.maxZoom, target));
        const ratio = next / root.zoom;
        const viewX = x - root.contentX;
        const viewY = y - root.contentY;
        root.zoom = next;
        root.contentX = Math.max(0, Math.min(root.contentWidth - root.width, x * ratio - viewX));
        root.contentY = Math.max(0, Math.min(root.contentHeight - root.height, y * ratio - viewY));
    }

    function reset() {
        root.zoom = 1;
        root.contentX = 0;
        root.contentY = 0;
    }

    contentWidth: width * zoom
    contentHeight: height * zoom
    interactive: !fitted
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Image {
        id: picture
        objectName: "zoomPicture"
        width: root.contentWidth
        height: root.contentHeight
        asynchronous: true
        fillMode: Image.PreserveAspectFit
        sourceSize.width: root.decodeSize.width
        sourceSize.height: root.decodeSize.height
        smooth: true
        mipmap: true
    }

    WheelHandler {
        objectName: "zoomWheel"
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: event => root.zoomAbout(root.zoom * Math.pow(1.2, event.angleDelta.y / 120),
                                         point.position.x, point.position.y)
    }

    PinchHandler {
        property real startZoom: 1

        target: null
        onActiveChanged: startZoom = root.zoom
        onActiveScaleChanged: root.zoomAbout(startZoom * activeScale, centroid.position.x, centroid.position.y)
    }
}
