pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// Every kind whose own bubble is not built yet: a plain bubble with the message's one-line
// preview, dimmed, so no message is ever an empty row.
TimelineBubbleRow {
    id: entry

    TextBubble {
        objectName: "previewBubble"
        row: entry.row
        muted: true
        radii: entry.bubble.radii
        maxWidth: entry.bubble.columnMaxWidth
        showSender: entry.bubble.senderLine
        onSenderTapped: entry.bubble.openSenderProfile()
    }
}
