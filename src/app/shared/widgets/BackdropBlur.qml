import QtQuick

// What lies behind this item, blurred: `source` is taken over the item's own rectangle on
// screen (scaled with it), its corners rounded by `cornerRadius`. Needs a renderer that draws
// shader effects.
Item {
    id: root

    required property Item source
    property real sigma: 30
    property real cornerRadius: 0
    // Any value that changes when the item moves or scales with an ancestor: a binding cannot
    // see an ancestor move, so a popup's card hands its geometry in here.
    property var follows

    clip: cornerRadius <= 0

    // Made at run time: Debian's Qt5Compat.GraphicalEffects lacks the type file of its private
    // module, and a static import of it fails qmllint although the types load.
    Component.onCompleted: {
        const effect = Qt.createQmlObject(`
import QtQuick
import Qt5Compat.GraphicalEffects
Item {
    id: effect
    property alias source: blur.source
    property real sigma
    property real cornerRadius
    GaussianBlur {
        id: blur
        anchors.fill: parent
        visible: effect.cornerRadius <= 0
        deviation: effect.sigma
        // Two deviations reach far enough; the cap bounds the shader's samples.
        radius: Math.min(64, Math.ceil(effect.sigma * 2))
        samples: 2 * radius + 1
    }
    Rectangle {
        id: corners
        anchors.fill: parent
        radius: effect.cornerRadius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        visible: effect.cornerRadius > 0
        source: visible ? blur : null
        maskSource: corners
    }
}`, root, "BackdropBlur")
        effect.anchors.fill = root
        effect.source = behind
        effect.sigma = Qt.binding(() => root.sigma)
        effect.cornerRadius = Qt.binding(() => root.cornerRadius)
    }

    ShaderEffectSource {
        id: behind

        anchors.fill: parent
        visible: false
        sourceItem: root.source
        sourceRect: {
            void root.follows
            const origin = root.mapToItem(root.source, 0, 0)
            const end = root.mapToItem(root.source, root.width, root.height)
            return Qt.rect(origin.x, origin.y, end.x - origin.x, end.y - origin.y)
        }
        live: true
    }
}
