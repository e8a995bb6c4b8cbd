pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A video message: its card, which opens the player.
TimelineBubbleRow {
    id: entry

    VideoCard {
        objectName: "videoCard"
        row: entry.row
        radii: entry.bubble.radii
    }
}
