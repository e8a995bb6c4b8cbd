import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// One asset of the picker: its thumbnail (a grey box while it loads, a broken picture when
// none came), a video's length, and the round selection mark with the asset's number in the
// selection; a selected tile is veiled. Mark and veil change over 150 ms.
AbstractButton {
    id: tile

    required property pickerTile entry

    readonly property bool selected: tile.entry.selectionIndex >= 0

    signal tapped

    objectName: "mediaTile_" + tile.entry.id
    focusPolicy: Qt.StrongFocus
    Accessible.name: (tile.entry.isVideo ? "视频" : "照片") + (tile.selected ? "，已选第 " + (tile.entry.selectionIndex + 1) + " 个" : "")
    onClicked: tile.tapped()

    background: Rectangle {
        color: Theme.momentPublish.tileFill
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Image {
            objectName: "mediaTileThumbnail"
            anchors.fill: parent
            visible: tile.entry.thumbnailState === "ready"
            source: tile.entry.thumbnail
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            clip: true
        }
        AppIcon {
            objectName: "mediaTileBroken"
            anchors.centerIn: parent
            width: parent.width / 3
            height: width
            visible: tile.entry.thumbnailState === "failed"
            glyph: "broken_image"
            color: Theme.momentPages.faint
        }
        Rectangle {
            objectName: "mediaTileVeil"
            anchors.fill: parent
            color: Theme.momentPublish.selectedVeil
            opacity: tile.selected ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(150) }
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacing.xxs
            visible: tile.entry.isVideo
            width: videoRow.implicitWidth + Theme.spacing.sm
            height: videoRow.implicitHeight + Theme.spacing.xxs
            radius: Theme.momentPages.tagRadius
            color: Theme.momentPublish.mediaControlFill

            Row {
                id: videoRow

                anchors.centerIn: parent
                spacing: 2

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.smallIcon
                    height: width
                    glyph: "play_arrow"
                    color: Theme.momentPublish.onMedia
                }
                AppText {
                    objectName: "mediaTileDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    text: tile.entry.duration
                    font: Theme.momentPublish.badge.font
                    color: Theme.momentPublish.badge.color
                }
            }
        }
        Rectangle {
            objectName: "mediaTileMark"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.spacing.xs
            width: Theme.momentPublish.markSize
            height: width
            radius: width / 2
            color: tile.selected ? Theme.momentPages.accent : Theme.momentPublish.markIdleFill
            border.width: tile.selected ? 0 : 2
            border.color: Theme.momentPublish.onMedia

            Behavior on color {
                ColorAnimation { duration: Motion.duration(150) }
            }

            AppText {
                objectName: "mediaTileNumber"
                anchors.centerIn: parent
                visible: tile.selected
                text: String(tile.entry.selectionIndex + 1)
                font: Theme.momentPublish.mark.font
                color: Theme.momentPublish.mark.color
            }
        }
    }
}
