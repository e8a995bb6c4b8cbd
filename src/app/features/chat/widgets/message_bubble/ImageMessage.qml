pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// An image message: the picture cut to the run's corners in the box its size gives, the time
// on a darkening strip along its bottom; a tap opens the viewer when there is a picture.
Item {
    id: view

    required property timelineRow row
    property var radii: ({})
    readonly property imageBubble image: row.image
    readonly property size box: image.sized ? image.box
                                            : MediaBox.unsized(media.loadedWidth, media.loadedHeight)

    implicitWidth: box.width
    implicitHeight: box.height
    Accessible.role: Accessible.Button
    Accessible.name: "图片"

    MediaImage {
        id: media
        objectName: "imageMedia"
        anchors.fill: parent
        source: view.image.source
        corners: view.radii
        // A picture of unknown size may take up to 280 x 400; its decode does not follow the
        // box its own shape then gives.
        decodeBox: view.image.sized ? view.image.box : Qt.size(MediaBox.maxWidth, MediaBox.maxHeight)
    }

    Rectangle {
        objectName: "imageTimeStrip"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: time.height + 26
        // Its top is clear, so one radius follows the picture's bottom corners.
        radius: Math.max(view.radii.bottomLeft ?? 0, view.radii.bottomRight ?? 0)
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.mediaBubble.timeShade }
        }

        BubbleTimeLine {
            id: time
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 6
            timeText: view.row.timeText
            isOutgoing: view.row.isOutgoing
            metaColor: Theme.mediaBubble.onMedia
            statusIcon: view.image.statusIcon
        }
    }

    MouseArea {
        objectName: "imageArea"
        anchors.fill: parent
        enabled: view.image.viewerReference !== ""
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: BubbleKindTaps.openImage(view, view.image.viewerReference, view.image.isLocal)
    }
}
