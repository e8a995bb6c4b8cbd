import QtQuick
import QtQuick.Controls
import Lanmere.Core

// A modal sheet from the bottom edge with rounded top corners, centred up to `maxWidth`. It is
// as tall as its content (up to `maxHeightFraction` of the window) unless `heightFraction`
// fixes it; a `resizable` sheet is dragged by its top between half and 95 % of the window.
// The content goes in the body: one item filling it, whose implicit height the sheet takes.
// An optional `headerContent` sits at the top, under the grab handle; a sheet that draws its
// own cards on a transparent fill may go without the handle. Esc or a click beside it closes it.
Popup {
    id: sheet

    property string title
    property real maxWidth: 640
    property real heightFraction: 0
    property real maxHeightFraction: 0.9
    property bool resizable: false
    // The heights a resizable sheet can be dragged between, as fractions of its parent's.
    property real minDragFraction: 0.5
    property real maxDragFraction: 0.95
    property bool handleShown: true
    property color color: Theme.bottomSheetBackground
    property real radius: Theme.bottomSheetRadius
    default property alias content: body.data
    property alias headerContent: header.data
    // Room the body may take, for content that scrolls within it.
    readonly property real bodyMaxHeight: (parent ? parent.height * maxHeightFraction : 0) - top.height - topPadding - bottomPadding

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, maxWidth) : maxWidth
    height: !parent ? implicitHeight
                    : heightFraction > 0 ? Math.round(parent.height * heightFraction)
                                         : Math.min(parent.height * maxHeightFraction, implicitHeight)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: Motion.duration(250); easing.type: Easing.OutCubic }
    }

    background: Rectangle {
        color: sheet.color
        radius: sheet.radius

        // Square bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    // Heights are summed by hand: positioners and layouts skip children while the sheet is
    // closed, so a sheet sized from them opens as a strip.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitHeight: top.height + body.implicitHeight
        implicitWidth: body.implicitWidth

        Item {
            id: top

            objectName: "sheetTop"
            width: parent.width
            height: sheet.handleShown ? Math.max(header.implicitHeight, Theme.spacing.xl) : header.implicitHeight

            DragHandler {
                property real startFraction

                enabled: sheet.resizable
                target: null
                xAxis.enabled: false
                onActiveChanged: {
                    if (active)
                        startFraction = sheet.heightFraction > 0 ? sheet.heightFraction : sheet.height / sheet.parent.height
                }
                onTranslationChanged: {
                    if (active && sheet.parent)
                        sheet.heightFraction = Math.max(sheet.minDragFraction, Math.min(sheet.maxDragFraction, startFraction - translation.y / sheet.parent.height))
                }
            }
            Item {
                id: header

                anchors.fill: parent
                implicitHeight: childrenRect.height
            }
            Rectangle {
                objectName: "sheetHandle"
                visible: sheet.handleShown
                anchors.horizontalCenter: parent.horizontalCenter
                y: Theme.spacing.xs + Theme.spacing.xxs
                width: Theme.spacing.xxl + Theme.spacing.xs
                height: Theme.spacing.xs
                radius: height / 2
                color: Theme.colors.outlineStrong
            }
        }
        Item {
            id: body

            objectName: "sheetBody"
            y: top.height
            width: parent.width
            height: parent.height - y
            implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        }
    }
}
