import QtQuick
import Lanmere.Core
import Lanmere.Kit

// An animated emoji in a grid cell: its looping animation, or without one the emoji as text;
// a small red heart when it is a favourite. A tap picks it; press-and-hold or a right-click
// (held) toggles the favourite.
Item {
    id: tile

    property string asset
    property string fallbackText
    property bool favorite
    property bool looping: true

    signal tapped()
    signal held()

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.sm
        color: area.containsMouse ? Theme.colors.hover : "transparent"
    }

    VisibleLottie {
        anchors.fill: parent
        anchors.margins: 6
        asset: tile.asset
        repeat: tile.looping
        fallbackText: tile.fallbackText
        fallbackPixelSize: 24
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
        id: area
        anchors.fill: parent
        onTapped: tile.tapped()
        onHeld: tile.held()
    }
}
