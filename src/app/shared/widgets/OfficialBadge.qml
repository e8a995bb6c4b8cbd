import QtQuick
import QtQuick.Shapes
import Lanmere.Core
import Lanmere.Kit

// The mark of an official account: a rosette under a turning sweep gradient with sparkles
// going round every 3 s, and a white check mark over it.
Item {
    id: root

    // 16 beside names in rows, 22 in profile headers.
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    OfficialBadgePainter {
        id: rosette
        objectName: "officialBadgeRosette"
        anchors.fill: parent

        NumberAnimation on t {
            from: 0
            to: 1
            duration: 3000
            loops: Animation.Infinite
            running: Motion.enabled
        }
    }

    // Its own item, so the rosette's repaints never redraw it.
    Shape {
        id: check
        objectName: "officialBadgeCheck"
        readonly property real side: 0.55 * root.size
        anchors.centerIn: parent
        width: side
        height: side

        ShapePath {
            strokeColor: Theme.colors.onAccent
            strokeWidth: Math.max(1, 0.16 * check.side)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 0.16 * check.side
            startY: 0.54 * check.side

            PathLine { x: 0.41 * check.side; y: 0.77 * check.side }
            PathLine { x: 0.86 * check.side; y: 0.27 * check.side }
        }
    }
}
