import QtQuick
import Qt5Compat.GraphicalEffects

// What lies behind the top bar, blurred: `source` is taken over the bar's own rectangle.
// Needs a renderer that draws shader effects.
Item {
    id: root

    required property Item source
    property real sigma: 30

    clip: true

    ShaderEffectSource {
        id: behind

        anchors.fill: parent
        visible: false
        sourceItem: root.source
        sourceRect: {
            const origin = root.mapToItem(root.source, 0, 0)
            return Qt.rect(origin.x, origin.y, root.width, root.height)
        }
        live: true
    }

    GaussianBlur {
        anchors.fill: parent
        source: behind
        deviation: root.sigma
        // Two deviations reach far enough; the cap bounds the shader's samples.
        // Two deviations reach far enough; the cap bounds the shader's samples.
        radius: Math.min(64, Math.ceil(root.sigma * 2))
        samples: 2 * radius + 1
    }
}
