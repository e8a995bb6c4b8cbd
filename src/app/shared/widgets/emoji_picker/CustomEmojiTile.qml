import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A custom emoji's picture, cropped to fill the cell with rounded corners; a broken-image
// mark on grey when it cannot be loaded.
Item {
    id: tile

    property url image
    property bool favorite

    signal tapped()
    signal held()

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.margins: 4
        radius: Theme.radius.picture
        color: Theme.colors.control
        clip: true

        Image {
            id: picture
            objectName: "customEmojiImage"
            anchors.fill: parent
            // Asked for once the cell has its size, so it is decoded once, at that size.
            source: width > 0 ? tile.image : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            sourceSize.width: width * 2
            sourceSize.height: height * 2
            visible: status === Image.Ready
        }

        AppIcon {
            objectName: "brokenImage"
            anchors.centerIn: parent
            visible: picture.status === Image.Error || picture.status === Image.Null
            glyph: "broken_image"
            color: Theme.colors.textMuted
            width: 16
            height: 16
        }
    }

    AppIcon {
        objectName: "favoriteBadge"
        visible: tile.favorite
        glyph: "favorite"
        color: Theme.colors.destructive
        width: 12
        height: 12
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 2
    }

    HoldableArea {
        anchors.fill: parent
        onTapped: tile.tapped()
        onHeld: tile.held()
    }
}
