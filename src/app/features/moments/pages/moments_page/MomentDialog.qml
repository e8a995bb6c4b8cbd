import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The kit's dialog with the moments square's rounder corners.
AppDialog {
    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.moments.dialogRadius
        border.width: 1
        border.color: Theme.colors.outline
    }
}
