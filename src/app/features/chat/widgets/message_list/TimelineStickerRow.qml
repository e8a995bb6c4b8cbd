pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A sticker, without a bubble.
TimelineBubbleRow {
    id: entry

    StickerView {
        objectName: "stickerView"
        row: entry.row
        width: Theme.mediaBubble.stickerSize
    }
}
