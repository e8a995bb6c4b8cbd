pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The detail's media: a video moment's inline player (its first address only), one picture at
// full width, or every picture in three square columns. A picture opens the preview there.
Item {
    id: media

    required property MomentDetailViewModel model
    readonly property real cell: (width - 2 * Theme.momentPages.cellGap) / 3

    implicitHeight: {
        switch (media.model.mediaForm) {
        case "video":
            return player.height
        case "single":
            return single.height
        case "grid":
            return grid.height
        }
        return 0
    }
    height: implicitHeight
    visible: media.model.mediaForm !== "none"

    MomentVideoPlayer {
        id: player

        objectName: "momentVideoPlayer"
        width: media.width
        visible: media.model.mediaForm === "video"
        active: visible
        videoUrl: media.model.videoUrl
        thumbnailSource: media.model.videoThumbnail
    }

    MediaImage {
        id: single

        objectName: "momentSingleImage"
        visible: media.model.mediaForm === "single"
        width: media.width
        height: visible ? width * (loadedWidth > 0 ? loadedHeight / loadedWidth : Theme.moments.imageAspect) : 0
        source: visible ? media.model.mediaCells[0].source : ""
        radius: Theme.momentOps.imageRadius
        fillMode: Image.PreserveAspectCrop
        decodeSize: Qt.size(Math.min(2 * media.width, Theme.momentOps.singleImageMaxDecode),
                            Theme.momentOps.singleImageMaxDecode)
        placeholderFill: Theme.momentPages.faintFill
        Accessible.role: Accessible.Graphic
        Accessible.name: "图片"

        TapHandler {
            onTapped: media.model.openPreview(0)
        }
    }

    Grid {
        id: grid

        objectName: "momentMediaGrid"
        visible: media.model.mediaForm === "grid"
        width: media.width
        columns: 3
        spacing: Theme.momentPages.cellGap

        Repeater {
            model: grid.visible ? media.model.mediaCells : []

            MediaImage {
                id: cellImage

                required property momentMediaCell modelData

                objectName: "momentGridCell_" + modelData.index
                width: media.cell
                height: media.cell
                source: modelData.source
                radius: Theme.momentPages.cellRadius
                fillMode: Image.PreserveAspectCrop
                placeholderFill: Theme.momentPages.faintFill

                TapHandler {
                    onTapped: media.model.openPreview(cellImage.modelData.index)
                }
            }
        }
    }
}
