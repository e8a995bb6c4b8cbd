import QtQuick
import Lanmere.Core

// A rounded box in a gradient of up to three stops (first, middle, last of `colors`), top to
// bottom unless `horizontal`; one colour fills it plainly.
Rectangle {
    id: box

    property list<color> colors
    property bool horizontal: false

    readonly property color first: colors.length > 0 ? colors[0] : "transparent"
    readonly property color last: colors.length > 0 ? colors[colors.length - 1] : "transparent"
    readonly property color middle: colors.length > 0 ? colors[Math.floor((colors.length - 1) / 2)] : "transparent"

    color: first
    gradient: colors.length > 1 ? fill : null

    Gradient {
        id: fill

        orientation: box.horizontal ? Gradient.Horizontal : Gradient.Vertical

        GradientStop { position: 0; color: box.first }
        GradientStop { position: 0.5; color: box.colors.length > 2 ? box.middle : Qt.tint(box.first, Qt.alpha(box.last, 0.5)) }
        GradientStop { position: 1; color: box.last }
    }
}
