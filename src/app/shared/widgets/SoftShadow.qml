pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core

// A shadow or glow around a rounded box: a blurred rounded rectangle where the renderer draws
// shader effects; the software renderer, which draws none, gets the same fall-off as a stack
// of faint widening layers, densest at the box's edge and gone `blur` beyond it. Fill it over
// the box it belongs to and put it beneath.
Item {
    id: root

    // Its alpha is the whole shadow's opacity.
    property color color: Theme.colors.shadow
    property real blur: 8
    property real spread: 0
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 0
    // How many layers the software renderer stacks: enough that no step reads as a line.
    readonly property int layers: Math.max(4, Math.min(12, Math.ceil(blur / 2)))
    readonly property bool blurs: GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
    property Item glow: null

    // Made at run time: Debian's Qt5Compat.GraphicalEffects lacks the type file of its private
    // module, and a static import of it fails qmllint although the types load.
    function makeGlow() {
        const made = Qt.createQmlObject(`
import QtQuick
import Qt5Compat.GraphicalEffects
RectangularGlow {
    objectName: "softShadowGlow"
}`, root, "SoftShadow")
        made.x = Qt.binding(() => root.offsetX - root.spread)
        made.y = Qt.binding(() => root.offsetY - root.spread)
        made.width = Qt.binding(() => root.width + 2 * root.spread)
        made.height = Qt.binding(() => root.height + 2 * root.spread)
        made.glowRadius = Qt.binding(() => root.blur)
        made.color = Qt.binding(() => root.color)
        made.cornerRadius = Qt.binding(() => root.radius + root.spread + root.blur)
        root.glow = made
    }

    onBlursChanged: {
        if (root.blurs && !root.glow)
            root.makeGlow()
    }
    Component.onCompleted: {
        if (root.blurs && !root.glow)
            root.makeGlow()
    }

    Repeater {
        model: root.glow ? 0 : root.layers

        Rectangle {
            required property int index
            readonly property real reach: root.spread + (index + 1) * root.blur / root.layers

            objectName: "softShadowLayer"
            x: root.offsetX - reach
            y: root.offsetY - reach
            width: root.width + 2 * reach
            height: root.height + 2 * reach
            radius: root.radius + reach
            // Stacked, the layers give about half the colour at the edge, as a blur does.
            color: Qt.alpha(root.color, root.color.a / (2 * root.layers))
        }
    }
}
