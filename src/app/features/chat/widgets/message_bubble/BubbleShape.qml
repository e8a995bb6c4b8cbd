pragma ComponentBehavior: Bound

import QtQuick

// A filled box with a radius of its own at each corner, so bubbles of one run can join along
// their side: one rounded rectangle at the largest radius, each smaller corner patched over
// by a box rounded at its own radius. Patches are made only for the corners that need one
// (none on a bubble standing alone): every bubble that scrolls in builds this.
Item {
    id: shape

    property color color
    property real topLeftRadius
    property real topRightRadius
    property real bottomLeftRadius
    property real bottomRightRadius

    readonly property real largest: Math.max(topLeftRadius, topRightRadius, bottomLeftRadius, bottomRightRadius)
    readonly property real patch: Math.min(largest, width / 2, height / 2)
    // Each corner rounded less than the largest radius: its radius, and whether it lies on the
    // right and at the bottom.
    readonly property var smallerCorners: {
        const corners = [];
        if (topLeftRadius < largest)
            corners.push({radius: topLeftRadius, right: false, bottom: false});
        if (topRightRadius < largest)
            corners.push({radius: topRightRadius, right: true, bottom: false});
        if (bottomLeftRadius < largest)
            corners.push({radius: bottomLeftRadius, right: false, bottom: true});
        if (bottomRightRadius < largest)
            corners.push({radius: bottomRightRadius, right: true, bottom: true});
        return corners;
    }

    Rectangle {
        width: shape.width
        height: shape.height
        radius: shape.largest
        color: shape.color
    }

    Repeater {
        model: shape.smallerCorners

        Rectangle {
            required property var modelData

            x: modelData.right ? shape.width - width : 0
            y: modelData.bottom ? shape.height - height : 0
            width: shape.patch
            height: shape.patch
            radius: modelData.radius
            color: shape.color
        }
    }
}
