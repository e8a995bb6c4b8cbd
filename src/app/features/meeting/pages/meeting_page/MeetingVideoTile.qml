import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One cell of the meeting's video grid: a person's picture (or a person icon) on a dark
// tile with the name in its lower-left corner, or a light empty place.
Item {
    id: tile

    required property var modelData
    readonly property bool empty: modelData.kind === "empty"

    objectName: "meetingTile_" + modelData.kind
    Accessible.role: Accessible.Graphic
    Accessible.name: tile.empty ? "" : modelData.name

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.md
        visible: tile.empty
        color: Theme.meeting.emptyTile

        AppIcon {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.3
            height: width
            glyph: "table_chart"
            color: Theme.meeting.emptyTileIcon
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius.md
        visible: !tile.empty
        clip: true
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.meeting.tileTop }
            GradientStop { position: 1; color: Theme.meeting.tileBottom }
        }

        AppIcon {
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.4
            height: width
            visible: tile.modelData.view === null
            glyph: "person"
            color: Theme.meeting.tileIcon
        }

        RtcVideoSurface {
            objectName: "meetingTileVideo"
            anchors.fill: parent
            visible: tile.modelData.view !== null
            view: tile.modelData.view
            fillColor: Theme.call.videoPlaceholderFill
            textColor: Theme.call.videoPlaceholderText
        }

        Rectangle {
            objectName: "meetingTileName"
            x: Theme.spacing.sm
            y: parent.height - height - Theme.spacing.sm
            width: Math.min(name.implicitWidth + 2 * Theme.spacing.sm, parent.width - 2 * Theme.spacing.sm)
            height: name.implicitHeight + 2 * Theme.spacing.xxs
            radius: Theme.radius.sm
            color: Theme.meeting.nameTag

            AppText {
                id: name

                anchors.centerIn: parent
                width: parent.width - 2 * Theme.spacing.sm
                text: tile.modelData.name
                color: Theme.meeting.nameTagText
                font: Theme.labelSmall.font
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
