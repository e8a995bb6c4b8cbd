pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Meeting

// The meeting's pictures in pages of three rows: the user's own first, then the others in
// the room by id; dots under it when there is more than one page.
Column {
    id: grid

    required property MeetingPageViewModel model
    readonly property real boxWidth: width - 2 * Theme.meeting.gridPadding
    readonly property var geometry: grid.model.gridGeometry(grid.boxWidth, grid.model.gridColumns)

    objectName: "meetingVideoGrid"
    spacing: Theme.spacing.sm

    Rectangle {
        width: grid.width
        height: grid.geometry.pagesHeight + 2 * Theme.meeting.gridPadding
        radius: Theme.meeting.narrowCardRadius
        color: Theme.meeting.gridBox

        ListView {
            id: pages

            objectName: "meetingVideoPages"
            x: Theme.meeting.gridPadding
            y: Theme.meeting.gridPadding
            width: grid.boxWidth
            height: grid.geometry.pagesHeight
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: grid.model.videoPageCount
            currentIndex: grid.model.videoPage
            // Only the user's turns count: a page that goes with departed tiles moves back
            // after its frame, by the model.
            onMovementEnded: grid.model.videoPage = currentIndex

            delegate: Grid {
                id: page

                required property int index

                objectName: "meetingVideoPage"
                width: pages.width
                height: pages.height
                columns: grid.model.gridColumns
                spacing: grid.geometry.spacing

                Repeater {
                    model: grid.model.videoPages[page.index]

                    MeetingVideoTile {
                        width: grid.geometry.tileWidth
                        height: grid.geometry.tileHeight
                    }
                }
            }
        }
    }

    Row {
        objectName: "meetingVideoDots"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.xs
        visible: grid.model.videoPageCount > 1

        Repeater {
            model: grid.model.videoPageCount

            Rectangle {
                required property int index
                readonly property bool current: index === grid.model.videoPage

                objectName: "meetingVideoDot"
                width: current ? Theme.meeting.currentDotWidth : Theme.meeting.dotSize
                height: Theme.meeting.dotSize
                radius: height / 2
                color: current ? Theme.meeting.currentDot : Theme.meeting.dot

                Behavior on width { NumberAnimation { duration: Theme.meeting.dotDuration } }
                Behavior on color { ColorAnimation { duration: Theme.meeting.dotDuration } }
            }
        }
    }
}
