pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A message picture stretched over its box: decoded off the UI thread at twice the box (within
// 200…560 pixels a side, 280 for an unbounded side), fading in over 150 ms, over a grey box
// with a small spinner while it loads and a broken-picture box when it fails. A web source goes
// through the media images ("image://media/…"), which keep bounded copies and cut `corners`.
Item {
    id: root

    property url source
    // "topLeft", "topRight", "bottomLeft", "bottomRight"; or one `radius` for all four.
    property var corners: ({})
    property real radius: 0
    property color placeholderFill: Theme.mediaBubble.placeholderFill
    // The small spinner over the grey box while the picture loads.
    property bool showsSpinner: true
    // The room the picture may take, which its decoded size follows: its own box by default.
    property size decodeBox: Qt.size(width, height)
    // An exact decoded size (the picture fitted inside it) in place of the box's rule.
    property size decodeSize: Qt.size(0, 0)
    // Shown when there is nothing to load, and when loading failed.
    property string emptyGlyph: "photo"
    property string failureGlyph: "broken_image"
    property color failureColor: Theme.mediaBubble.placeholderIcon
    property string failureText
    // How the picture meets a box of another shape: stretched over it unless told otherwise.
    property int fillMode: Image.Stretch
    property color failureTextColor: Theme.mediaBubble.placeholderIcon
    readonly property int status: picture.status
    readonly property real loadedWidth: picture.implicitWidth
    readonly property real loadedHeight: picture.implicitHeight

    readonly property real topLeft: corners.topLeft ?? radius
    readonly property real topRight: corners.topRight ?? radius
    readonly property real bottomLeft: corners.bottomLeft ?? radius
    readonly property real bottomRight: corners.bottomRight ?? radius
    readonly property bool hasSource: String(source) !== ""
    readonly property bool viaProvider: String(source).startsWith("image://")

    function sourceWithCorners(): url {
        if (!root.viaProvider || root.width <= 0 || root.height <= 0)
            return root.source;
        return root.source + "?corners=" + root.topLeft + "," + root.topRight + "," + root.bottomLeft + "," + root.bottomRight
               + "&box=" + Math.round(root.width) + "x" + Math.round(root.height);
    }

    // The grey box and what it holds are made only while there is no picture: a long
    // conversation of loaded pictures builds none of them.
    Repeater {
        model: picture.status !== Image.Ready ? 1 : 0

        Rectangle {
            width: root.width
            height: root.height
            radius: Math.max(root.topLeft, root.topRight, root.bottomLeft, root.bottomRight) > 0 ? 8 : 0
            color: root.placeholderFill

            Repeater {
                model: root.showsSpinner && picture.status === Image.Loading ? 1 : 0

                AppSpinner {
                    objectName: "mediaSpinner"
                    x: (root.width - width) / 2
                    y: (root.height - height) / 2
                    width: 24
                    height: 24
                    lineWidth: 2
                }
            }

            Repeater {
                model: picture.status === Image.Error || !root.hasSource ? 1 : 0

                Column {
                    x: 8
                    y: (root.height - height) / 2
                    width: root.width - 16
                    spacing: 6

                    AppIcon {
                        objectName: "mediaFailure"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.hasSource ? 30 : 40
                        height: width
                        glyph: root.hasSource ? root.failureGlyph : root.emptyGlyph
                        color: root.failureColor
                    }

                    Repeater {
                        model: root.failureText !== "" ? 1 : 0

                        AppText {
                            width: root.width - 16
                            text: root.failureText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            color: root.failureTextColor
                            font: Theme.mediaBubble.cardDetail.font
                        }
                    }
                }
            }
        }
    }

    Image {
        id: picture
        objectName: "mediaPicture"
        anchors.fill: parent
        asynchronous: true
        cache: true
        fillMode: root.fillMode
        source: root.hasSource ? root.sourceWithCorners() : ""
        sourceSize.width: root.decodeSize.width > 0 ? root.decodeSize.width : MediaBox.decodeSide(root.decodeBox.width)
        sourceSize.height: root.decodeSize.height > 0 ? root.decodeSize.height : MediaBox.decodeSide(root.decodeBox.height)
        opacity: status === Image.Ready ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: Motion.duration(Theme.mediaBubble.fadeDuration) }
        }
    }
}
