pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The conversation's top toasts, 16 px from the sides and 60 px below the top; the page
// object decides when each comes and goes.
Item {
    id: layer

    property ChatTopToasts toasts

    Repeater {
        model: layer.toasts

        TopToast {
            objectName: "topToast"
            x: Theme.spacing.lg
            y: Theme.chatHeader.toastTop
            width: layer.width - 2 * Theme.spacing.lg
        }
    }
}
