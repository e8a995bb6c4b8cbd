import QtQuick
import QtQuick.Shapes
import Lanmere.Core

// A ring that fills clockwise from the top as `value` goes from 0 to 1, over its track.
Shape {
    id: ring

    property real value: 0
    property color color: Theme.accent
    property color trackColor: "transparent"
    property real lineWidth: 3
    readonly property real shownValue: Math.max(0, Math.min(1, value))

    implicitWidth: 40
    implicitHeight: 40
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.floor(shownValue * 100) + "%"

    ShapePath {
        strokeColor: ring.trackColor
        strokeWidth: ring.lineWidth
        fillColor: "transparent"

        PathAngleArc {
            centerX: ring.width / 2
            centerY: ring.height / 2
            radiusX: (ring.width - ring.lineWidth) / 2
            radiusY: (ring.height - ring.lineWidth) / 2
            startAngle: 0
            sweepAngle: 360
        }
    }

    ShapePath {
        objectName: "progressArc"
        strokeColor: ring.color
        strokeWidth: ring.lineWidth
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap

        PathAngleArc {
            centerX: ring.width / 2
            centerY: ring.height / 2
            radiusX: (ring.width - ring.lineWidth) / 2
            radiusY: (ring.height - ring.lineWidth) / 2
            startAngle: -90
            sweepAngle: 360 * ring.shownValue
        }
    }
}
