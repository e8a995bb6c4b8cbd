pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The pictures of a full moment card: one across the card, or a grid of two or three columns
// of at most nine square cells, the ninth veiled with "+n" when more follow; a video as its
// thumbnail (or a dark box) with a play mark. A tap asks for the viewer at that index.
Item {
    id: block

    required property MomentCardModel model

    signal opened(int index)

    readonly property real cellSide: block.model.columns > 1
                                     ? (block.width - (block.model.columns - 1) * Theme.momentPages.cellGap) / block.model.columns : 0

    implicitHeight: block.model.mediaForm === "grid" ? grid.height
                                                    : block.model.mediaForm === "none" ? 0 : Theme.momentPages.singleImageHeight
    visible: block.model.mediaForm !== "none"

    Repeater {
        model: block.model.mediaForm === "single" ? block.model.cells : []

        MediaImage {
            required property momentMediaCell modelData

            objectName: "momentSingleImage"
            width: block.width
            height: Theme.momentPages.singleImageHeight
            source: modelData.source
            decodeBox: Qt.size(Theme.momentPages.singleImageDecode / 2, Theme.momentPages.singleImageDecode / 2)
            fillMode: Image.PreserveAspectCrop
            placeholderFill: Theme.momentPages.faintFill

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: block.opened(0)
            }
        }
    }

    Grid {
        id: grid

        objectName: "momentMediaGrid"
        visible: block.model.mediaForm === "grid"
        columns: Math.max(1, block.model.columns)
        spacing: Theme.momentPages.cellGap

        Repeater {
            model: block.model.mediaForm === "grid" ? block.model.cells : []

            MediaImage {
                id: cell

                required property momentMediaCell modelData

                objectName: "momentMediaCell"
                width: block.cellSide
                height: block.cellSide
                source: modelData.source
                radius: Theme.momentPages.cellRadius
                decodeBox: Qt.size(Theme.momentPages.cellDecode / 2, Theme.momentPages.cellDecode / 2)
                fillMode: Image.PreserveAspectCrop
                placeholderFill: Theme.momentPages.faintFill

                Rectangle {
                    objectName: "momentMediaVeil"
                    anchors.fill: parent
                    visible: cell.modelData.veilText.length > 0
                    radius: Theme.momentPages.cellRadius
                    color: Theme.momentPages.veil

                    AppText {
                        anchors.centerIn: parent
                        text: cell.modelData.veilText
                        font: Theme.momentPages.veilCount.font
                        color: Theme.momentPages.veilCount.color
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: block.opened(cell.modelData.index)
                }
            }
        }
    }

    Rectangle {
        objectName: "momentVideo"
        width: block.width
        height: Theme.momentPages.singleImageHeight
        visible: block.model.mediaForm === "video"
        color: Theme.momentPages.videoFill

        MediaImage {
            objectName: "momentVideoThumbnail"
            anchors.fill: parent
            visible: String(block.model.videoThumbnail) !== ""
            source: block.model.videoThumbnail
            decodeBox: Qt.size(Theme.momentPages.singleImageDecode / 2, Theme.momentPages.singleImageDecode / 2)
            fillMode: Image.PreserveAspectCrop
            placeholderFill: Theme.momentPages.videoFill
            showsSpinner: false
        }
        Rectangle {
            objectName: "momentPlayMark"
            anchors.centerIn: parent
            width: Theme.momentPages.playMarkSize * 1.5
            height: width
            radius: width / 2
            color: Theme.momentPages.playMark

            AppIcon {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                glyph: "play_arrow"
                color: Theme.momentPages.videoFill
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: block.opened(0)
        }
    }
}
