pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A text message: the text bubble, with the quoted message when it answers one.
TimelineBubbleRow {
    id: entry

    TextBubble {
        objectName: "textBubble"
        row: entry.row
        radii: entry.bubble.radii
        maxWidth: entry.bubble.columnMaxWidth
        showSender: entry.bubble.senderLine
        onSenderTapped: entry.bubble.openSenderProfile()
        onReplyTapped: entry.bubble.replyTap()
    }
}
