pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A file message: its bubble with the download.
TimelineBubbleRow {
    id: entry

    FileMessage {
        objectName: "fileMessage"
        row: entry.row
        radii: entry.bubble.radii
        implicitMaxWidth: entry.bubble.columnMaxWidth
    }
}
