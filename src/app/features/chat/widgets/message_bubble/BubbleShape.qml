import QtQuick

// A filled box with a radius of its own at each corner, so bubbles of one run can join along
// their side: one rounded rectangle at the largest radius, each smaller corner patched over
// by a box rounded at its own radius.
Item {
    id: shape

    property color color
    property real topLeftRadius
    property real topRightRadius
    property real bottomLeftRadius
    property real bottomRightRadius

    readonly property real largest: Math.max(topLeftRadius, topRightRadius, bottomLeftRadius, bottomRightRadius)
    readonly property real patch: Math.min(largest, width / 2, height / 2)

    Rectangle {
        anchors.fill: parent
        radius: shape.largest
        color: shape.color
    }

    Rectangle {
        visible: shape.topLeftRadius < shape.largest
        width: shape.patch
        height: shape.patch
        radius: shape.topLeftRadius
        color: shape.color
    }

    Rectangle {
        visible: shape.topRightRadius < shape.largest
        x: shape.width - width
        width: shape.patch
        height: shape.patch
        radius: shape.topRightRadius
        color: shape.color
    }

    Rectangle {
        visible: shape.bottomLeftRadius < shape.largest
        y: shape.height - height
        width: shape.patch
        height: shape.patch
        radius: shape.bottomLeftRadius
        color: shape.color
    }

    Rectangle {
        visible: shape.bottomRightRadius < shape.largest
        x: shape.width - width
        y: shape.height - height
        width: shape.patch
        height: shape.patch
        radius: shape.bottomRightRadius
        color: shape.color
    }
}
