pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Kit
import Lanmere.Chat

// The delivery mark of an own message: a spinner while it is sent, else the mark's icon. Each
// is made only while it shows: most marks never spin, and a spinner costs a shape and its
// animation.
Item {
    id: mark

    property bubbleStatusIcon icon

    implicitWidth: 16
    implicitHeight: 16

    Repeater {
        model: mark.icon.spinner ? 1 : 0

        AppSpinner {
            objectName: "bubbleStatusSpinner"
            x: 1
            y: 1
            width: 14
            height: 14
            lineWidth: 1.5
            color: mark.icon.color
        }
    }

    Repeater {
        model: !mark.icon.spinner && mark.icon.glyph !== "" ? 1 : 0

        AppIcon {
            objectName: "bubbleStatusIcon"
            width: 16
            height: 16
            glyph: mark.icon.glyph
            color: mark.icon.color
        }
    }
}
