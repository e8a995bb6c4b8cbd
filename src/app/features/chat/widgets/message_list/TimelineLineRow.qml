pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// A row drawn as a centred line instead of a bubble.
Item {
    id: line
    objectName: "timelineRow"

    required property timelineRow row
    property TimelineRowActions actions
    readonly property string messageId: row.messageId
    readonly property bool isHighlighted: row.isHighlighted

    implicitHeight: pill.implicitHeight

    TimelinePill {
        id: pill
        objectName: "systemLine"
        width: line.width
        text: line.row.lineText
        gap: 8
        pillColor: Qt.alpha(Theme.colors.scrim, 0.15)
        textColor: Qt.alpha(Theme.colors.onScrim, 0.7)
        weight: Font.Normal
    }
}
