pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// What both picture viewers share beneath their bars: the background, the zoomable picture
// moved and scaled by the drag, a spinner while it loads and the broken picture when it fails.
// At the fitted size a vertical drag goes to `drag`; a tap is reported, and whether it fell
// beside the picture.
Item {
    id: scene

    property url source
    property ImageViewerDrag drag
    property color backgroundColor: "transparent"
    property real backgroundOpacity: 1
    property string failureText
    property real failureIconSize: 100
    property color failureColor: Theme.mediaBubble.viewerForeground
    readonly property alias zoomView: zoom

    signal freeAreaTapped()
    // Any tap, on the picture or beside it.
    signal tapped()

    Rectangle {
        objectName: "viewerBackground"
        anchors.fill: parent
        color: scene.backgroundColor
        opacity: scene.backgroundOpacity
    }

    ZoomView {
        id: zoom
        objectName: "viewerZoom"
        width: scene.width
        height: scene.height
        y: scene.drag ? scene.drag.dragOffset : 0
        scale: scene.drag ? scene.drag.scale : 1
        source: scene.source
    }

    AppSpinner {
        anchors.centerIn: parent
        width: 32
        height: 32
        color: Theme.mediaBubble.viewerForeground
        visible: zoom.status === Image.Loading
    }

    Column {
        objectName: "viewerFailure"
        anchors.centerIn: parent
        spacing: 12
        visible: zoom.status === Image.Error || String(scene.source) === ""

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: scene.failureIconSize
            height: scene.failureIconSize
            glyph: "broken_image"
            color: scene.failureColor
        }

        AppText {
            visible: text !== ""
            text: scene.failureText
            color: scene.failureColor
        }
    }

    TapHandler {
        objectName: "viewerTap"
        onTapped: eventPoint => {
            scene.tapped();
            const r = zoom.pictureRect;
            const p = eventPoint.position;
            const onPicture = zoom.status === Image.Ready && p.x >= r.x && p.x <= r.x + r.width
                              && p.y >= r.y && p.y <= r.y + r.height;
            if (!onPicture)
                scene.freeAreaTapped();
        }
    }

    DragHandler {
        objectName: "viewerDrag"
        property real lastY: 0
        property real speed: 0

        target: null
        xAxis.enabled: false
        enabled: zoom.fitted && scene.drag !== null
        onActiveChanged: {
            if (active) {
                lastY = 0;
                speed = 0;
                scene.drag.start();
            } else {
                scene.drag.end(speed);
            }
        }
        onTranslationChanged: {
            if (!active)
                return;
            scene.drag.update(translation.y - lastY);
            lastY = translation.y;
        }
        onCentroidChanged: {
            if (active)
                speed = centroid.velocity.y;
        }
    }
}
