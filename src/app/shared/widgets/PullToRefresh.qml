import QtQuick
import QtQuick.Shapes
import Lanmere.Core
import Lanmere.Kit

// Pull-to-refresh for a list: a sibling of the list that names it as `target` and lies over
// it. Pulling the list down beyond its top by `threshold` and letting go emits `refresh`
// once; a shorter pull, or any pull while `loading` holds, asks for nothing. An indicator
// drops in while the user pulls, fills as the pull nears the threshold, and turns while the
// load it asked for runs. The list's content stays put at its top edge.
//
//     AppListView { id: list; ... }
//     PullToRefresh { target: list; loading: pageModel.busy; onRefresh: pageModel.reload() }
Item {
    id: root

    required property Flickable target
    property bool loading
    property alias threshold: gesture.threshold
    property real lineWidth: 2
    readonly property alias armed: gesture.armed
    readonly property alias refreshing: gesture.refreshing

    signal refresh

    x: target.x
    y: target.y
    width: target.width
    height: target.height
    z: target.z + 1
    visible: target.visible
    clip: true

    PullToRefreshGesture {
        id: gesture

        loading: root.loading
        onRefreshRequested: root.refresh()
    }

    // The list may be dragged past its top, and reports how far, while its content stays.
    Binding {
        target: root.target
        property: "boundsBehavior"
        value: Flickable.DragOverBounds
    }
    Binding {
        target: root.target
        property: "boundsMovement"
        value: Flickable.StopAtBounds
    }

    Connections {
        function onDraggingVerticallyChanged() {
            if (root.target.draggingVertically)
                gesture.dragStarted()
            else
                gesture.released()
        }
        function onVerticalOvershootChanged() {
            gesture.pulledTo(-root.target.verticalOvershoot)
        }

        target: root.target
    }

    Rectangle {
        id: indicator

        readonly property real size: Theme.spacing.xxl + Theme.spacing.sm
        readonly property real rest: Theme.spacing.lg

        objectName: "pullToRefreshIndicator"
        x: Math.round((root.width - width) / 2)
        y: gesture.refreshing ? rest : -size + Math.min(gesture.distance, root.threshold + rest)
        width: size
        height: size
        radius: size / 2
        visible: gesture.distance > 0 || gesture.refreshing
        color: Theme.colors.surfaceFloating
        border.width: 1
        border.color: Theme.colors.outline

        // How far the pull has come: an arc that closes as it nears the threshold.
        Shape {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            visible: !gesture.refreshing

            ShapePath {
                strokeColor: gesture.armed ? Theme.colors.accent : Theme.colors.textMuted
                strokeWidth: root.lineWidth
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    centerX: indicator.width / 4
                    centerY: indicator.width / 4
                    radiusX: (indicator.width / 2 - root.lineWidth) / 2
                    radiusY: radiusX
                    startAngle: -90
                    sweepAngle: 300 * gesture.progress
                }
            }
        }
        AppSpinner {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            lineWidth: root.lineWidth
            visible: gesture.refreshing
        }
    }
}
