pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A call record: its card.
TimelineBubbleRow {
    id: entry

    CallCard {
        objectName: "callCard"
        row: entry.row
        radii: entry.bubble.radii
        maxWidth: Math.min(Theme.mediaBubble.cardWidth, entry.bubble.columnMaxWidth)
    }
}
