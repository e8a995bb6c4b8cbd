import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A custom emoji's picture, 42 × 42, cropped to cover with rounded corners; a broken-image icon
// on grey when there is none or it cannot be loaded.
Item {
    id: root

    // A URL; empty for none.
    property string source
    // What the picture sits on: its corners are rounded by a ring of this colour.
    property color surround: Theme.card
    readonly property bool broken: source.length === 0 || picture.status === Image.Error

    implicitWidth: 42
    implicitHeight: 42

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.sm
        color: Theme.colors.surfaceVariant
        visible: root.broken

        AppIcon {
            objectName: "brokenPicture"
            anchors.centerIn: parent
            width: 22
            height: 22
            glyph: "broken_image"
            color: Theme.colors.textMuted
        }
    }
    Image {
        id: picture

        objectName: "customPictureImage"
        anchors.fill: parent
        visible: !root.broken
        source: root.source
        sourceSize.width: 84
        sourceSize.height: 84
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    // A ring just outside the picture in the colour under it (a clip is only ever rectangular).
    Rectangle {
        readonly property real ring: 3

        visible: !root.broken
        x: -ring
        y: -ring
        width: root.width + 2 * ring
        height: root.height + 2 * ring
        radius: Theme.radius.sm + ring
        color: "transparent"
        border.width: ring
        border.color: root.surround
    }
}
