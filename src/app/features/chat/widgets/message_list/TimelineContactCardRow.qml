pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A shared contact: its card.
TimelineBubbleRow {
    id: entry

    ContactCard {
        objectName: "contactCard"
        row: entry.row
        radii: entry.bubble.radii
        maxWidth: Math.min(Theme.mediaBubble.cardWidth, entry.bubble.columnMaxWidth)
    }
}
