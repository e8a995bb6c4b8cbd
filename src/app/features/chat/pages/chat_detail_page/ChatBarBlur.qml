import QtQuick

// What lies behind the top bar, blurred: `source` is taken over the bar's own rectangle.
// Needs a renderer that draws shader effects.
Item {
    id: root

    required property Item source
    property real sigma: 30

    clip: true

    // Made at run time: Debian's Qt5Compat.GraphicalEffects lacks the type file of its private
    // module, and a static import of it fails qmllint although the types load.
    Component.onCompleted: {
        const blur = Qt.createQmlObject("import QtQuick\nimport Qt5Compat.GraphicalEffects\nGaussianBlur {}",
                                        root, "ChatBarBlur")
        blur.anchors.fill = root
        blur.source = behind
        blur.deviation = Qt.binding(() => root.sigma)
        // Two deviations reach far enough; the cap bounds the shader's samples.
        blur.radius = Qt.binding(() => Math.min(64, Math.ceil(root.sigma * 2)))
        blur.samples = Qt.binding(() => 2 * blur.radius + 1)
    }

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
}
