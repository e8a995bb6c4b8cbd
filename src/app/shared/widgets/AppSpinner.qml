import QtQuick
import QtQuick.Shapes
import Lanmere.Core

// A small turning arc that shows work under way; it turns only while visible and while
// motion is on.
Shape {
    id: spinner

    property color color: Theme.accent
    property real lineWidth: 2

    implicitWidth: 24
    implicitHeight: 24

    ShapePath {
        strokeColor: spinner.color
        strokeWidth: spinner.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap

        PathAngleArc {
            centerX: spinner.width / 2
            centerY: spinner.height / 2
            radiusX: (spinner.width - spinner.lineWidth) / 2
            radiusY: (spinner.height - spinner.lineWidth) / 2
            startAngle: 0
            sweepAngle: 270
        }
    }

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: Motion.enabled && spinner.visible
    }
}
