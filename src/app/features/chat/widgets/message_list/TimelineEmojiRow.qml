pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A text of one to three emoji, drawn large without a bubble.
TimelineBubbleRow {
    id: entry

    EmojiBubble {
        objectName: "emojiBubble"
        row: entry.row
        maxWidth: entry.bubble.columnMaxWidth
        showSender: entry.bubble.senderLine
        onSenderTapped: entry.bubble.openSenderProfile()
    }
}
