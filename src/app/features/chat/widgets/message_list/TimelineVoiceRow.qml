pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A voice message: its bubble with the player.
TimelineBubbleRow {
    id: entry

    VoiceMessage {
        objectName: "voiceMessage"
        row: entry.row
        radii: entry.bubble.radii
    }
}
