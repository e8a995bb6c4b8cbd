pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// An image message: the picture in its box.
TimelineBubbleRow {
    id: entry

    ImageMessage {
        objectName: "imageMessage"
        row: entry.row
        radii: entry.bubble.radii
    }
}
