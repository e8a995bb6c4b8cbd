import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Discover

// One server entry: its icon cut to the tile with round corners, or the compass in the
// entry's colour when it has none or the icon fails to load, and its title.
DiscoverCardFrame {
    id: card

    required property discoverCardRow entry

    objectName: "discoverCard"
    text: card.entry.title
    tileColor: card.entry.color

    MediaImage {
        id: icon

        objectName: "discoverCardIcon"
        anchors.fill: parent
        visible: status === Image.Ready
        source: card.entry.icon
        radius: Theme.discover.iconRadius
        fillMode: Image.PreserveAspectCrop
        showsSpinner: false
        placeholderFill: "transparent"
    }
    AppIcon {
        objectName: "discoverCardCompass"
        anchors.centerIn: parent
        width: Theme.discover.iconSize
        height: Theme.discover.iconSize
        visible: String(card.entry.icon) === "" || icon.status === Image.Error
        glyph: "compass"
        color: card.entry.color
    }
}
