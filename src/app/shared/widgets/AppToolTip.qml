import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A tooltip in the inverse of the surface colours, so it stands out in light and dark; the text
// is shown literally.
ToolTip {
    id: tip

    delay: Motion.duration(500)
    padding: 6
    leftPadding: 10
    rightPadding: 10

    contentItem: AppText {
        text: tip.text
        color: Theme.surface
        font: Theme.bodySmall.font
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        color: Theme.onSurface
        radius: Theme.snackBarRadius
    }
}
