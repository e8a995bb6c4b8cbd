pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Kit

// `source` blurred under this item where the renderer draws shader effects; elsewhere (the
// software renderer) nothing, and the tint laid over it stands alone. The blur is made only
// once the item is shown by such a renderer: made before the item has a window, it would be
// made out of its context.
Item {
    id: root

    property Item source: null
    property real sigma: 30
    property real cornerRadius: 0
    // See BackdropBlur.follows.
    property var follows
    // The blur made, null while none is; set here only.
    property Item item: null

    readonly property bool drawsShaders: GraphicsInfo.api !== GraphicsInfo.Software
                                         && GraphicsInfo.api !== GraphicsInfo.Unknown

    // A Repeater of none or one: a Loader cannot make a bound component in Qt 6.4.
    Repeater {
        model: root.source !== null && root.sigma > 0 && root.drawsShaders ? 1 : 0
        onItemAdded: (index, blur) => root.item = blur
        onItemRemoved: (index, blur) => {
            if (root.item === blur)
                root.item = null
        }

        BackdropBlur {
            width: root.width
            height: root.height
            source: root.source
            sigma: root.sigma
            cornerRadius: root.cornerRadius
            follows: root.follows
        }
    }
}
