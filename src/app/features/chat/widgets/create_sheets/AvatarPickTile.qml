import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A create sheet's avatar tile: the sheet's icon on a light accent fill, or the chosen picture.
// A click asks the desktop's file dialog for a picture and hands the picked file on.
Rectangle {
    id: root

    // The chosen picture's URL; empty shows the icon.
    required property string picture
    required property string glyph

    readonly property bool hasPicture: picture.length > 0

    signal picked(url file)

    objectName: "avatarTile"
    implicitWidth: 64
    implicitHeight: 64
    color: Theme.colors.accentSoft

    AppIcon {
        anchors.centerIn: parent
        width: 28
        height: 28
        visible: !root.hasPicture
        glyph: root.glyph
        color: Theme.accent
    }
    Image {
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: root.hasPicture
        source: root.picture
        sourceSize.width: 128
        sourceSize.height: 128
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    // Rounds the picture's corners to the tile's shape: a ring in the sheet's colour just
    // outside the tile (a clip is only ever rectangular).
    Rectangle {
        readonly property real ring: 14

        visible: root.hasPicture
        x: -ring
        y: -ring
        width: root.width + 2 * ring
        height: root.height + 2 * ring
        radius: root.radius + ring
        color: "transparent"
        border.width: ring
        border.color: Theme.bottomSheetBackground
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: dialog.open()
    }
    AvatarFileDialog {
        id: dialog

        objectName: "avatarFileDialog"
        onAccepted: root.picked(selectedFile)
    }
}
