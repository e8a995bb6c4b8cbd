pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core

// A shadow or glow around a rounded box, as three widening translucent layers (the software
// renderer draws no blur). Fill it over the box it belongs to and put it beneath.
Item {
    id: root

    // Its alpha is the whole shadow's opacity.
    property color color: Theme.colors.shadow
    property real blur: 8
    property real spread: 0
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 0

    Repeater {
        model: 3

        Rectangle {
            required property int index
            readonly property real reach: root.spread + (index + 1) * root.blur / 6

            x: root.offsetX - reach
            y: root.offsetY - reach
            width: root.width + 2 * reach
            height: root.height + 2 * reach
            radius: root.radius + reach
            color: Qt.alpha(root.color, root.color.a / 3)
        }
    }
}
