pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// The frame of the card bubbles (call, contact, location): the bubble colour cut to the run's
// radii, its content inset by `padding`, as wide as the content up to `maxWidth`.
Item {
    id: card

    property var radii: ({})
    property color fill
    property real padding: 12
    property real maxWidth: 260
    default property alias content: inner.data
    readonly property real innerWidth: Math.max(0, maxWidth - 2 * padding)

    implicitWidth: Math.min(maxWidth, inner.implicitWidth + 2 * padding)
    implicitHeight: inner.implicitHeight + 2 * padding

    BubbleShape {
        anchors.fill: parent
        color: card.fill
        topLeftRadius: card.radii.topLeft ?? 18
        topRightRadius: card.radii.topRight ?? 18
        bottomLeftRadius: card.radii.bottomLeft ?? 18
        bottomRightRadius: card.radii.bottomRight ?? 18
    }

    Column {
        id: inner
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
    }
}
