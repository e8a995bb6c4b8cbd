import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The font size slider: the part up to the thumb in the accent colour, a white thumb with a
// ring while the keyboard is on it.
Slider {
    id: slider

    snapMode: Slider.SnapAlways
    focusPolicy: Qt.StrongFocus

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: Theme.spacing.xs
        radius: height / 2
        color: Theme.colors.outline

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: Theme.appearance.accent
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: Theme.spacing.xl
        height: width
        radius: width / 2
        color: Theme.appearance.onAccent
        border.width: slider.visualFocus ? 2 : 1
        border.color: slider.visualFocus ? Theme.appearance.accent : Theme.appearance.swatchOutline
    }
}
