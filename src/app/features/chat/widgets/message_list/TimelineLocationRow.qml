pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A shared location: its card with the map.
TimelineBubbleRow {
    id: entry

    LocationCard {
        objectName: "locationCard"
        row: entry.row
        radii: entry.bubble.radii
        maxWidth: Math.min(Theme.mediaBubble.locationWidth, entry.bubble.columnMaxWidth)
    }
}
