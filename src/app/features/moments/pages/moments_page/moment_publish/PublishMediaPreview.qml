pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The picked media under the editor: the images in rows of tiles sized from the page's width,
// each with its remove button and, from two on, its position; or the video's card with its
// thumbnail (a spinner until there is one), the play mark, "视频" and its remove button.
Item {
    id: preview

    required property MomentPublishViewModel model
    required property real pageWidth

    readonly property size tile: preview.model.imageTileSize(preview.model.images.length, preview.pageWidth)

    implicitHeight: preview.model.hasVideo ? video.height : images.height
    height: implicitHeight

    component RemoveButton: AbstractButton {
        id: remove

        width: Theme.momentPublish.removeButton
        height: width
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true

        background: Rectangle {
            radius: width / 2
            color: Theme.momentPublish.mediaControlFill
        }
        contentItem: AppIcon {
            glyph: "close"
            color: Theme.momentPublish.onMedia
        }
    }

    Flow {
        id: images

        objectName: "momentPublishImages"
        width: parent.width
        visible: !preview.model.hasVideo
        spacing: Theme.momentPublish.mediaGap

        Repeater {
            model: preview.model.images

            MediaImage {
                id: picture

                required property url modelData
                required property int index

                objectName: "momentPublishImage" + index
                width: preview.tile.width
                height: preview.tile.height
                source: modelData
                radius: Theme.momentPages.cellRadius
                fillMode: Image.PreserveAspectCrop

                RemoveButton {
                    objectName: "momentRemoveImage" + picture.index
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: Theme.spacing.xxs
                    Accessible.name: "移除第 " + (picture.index + 1) + " 张图片"
                    onClicked: preview.model.removeImage(picture.index)
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spacing.xxs
                    visible: preview.model.images.length > 1
                    width: Math.max(height, position.implicitWidth + Theme.spacing.sm)
                    height: Theme.momentPublish.removeButton - 4
                    radius: height / 2
                    color: Theme.momentPublish.mediaControlFill

                    AppText {
                        id: position

                        objectName: "momentImagePosition"
                        anchors.centerIn: parent
                        text: String(picture.index + 1)
                        font: Theme.momentPublish.badge.font
                        color: Theme.momentPublish.badge.color
                    }
                }
            }
        }
    }

    Rectangle {
        id: video

        objectName: "momentPublishVideo"
        width: parent.width
        height: Theme.momentPublish.videoCardHeight
        visible: preview.model.hasVideo
        radius: Theme.momentPages.cellRadius
        color: Theme.momentPublish.videoCardFill
        clip: true

        Image {
            objectName: "momentVideoThumbnail"
            anchors.fill: parent
            visible: preview.model.hasVideoThumbnail
            source: preview.model.videoThumbnail
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        AppSpinner {
            objectName: "momentVideoSpinner"
            anchors.centerIn: parent
            width: Theme.momentPages.sendSpinner
            height: width
            visible: !preview.model.hasVideoThumbnail
            color: Theme.momentPublish.onMedia
        }
        Rectangle {
            anchors.centerIn: parent
            width: Theme.momentPublish.playMark
            height: width
            radius: width / 2
            color: Theme.momentPublish.mediaControlFill
            border.width: 2
            border.color: Theme.momentPublish.onMedia
            visible: preview.model.hasVideoThumbnail

            AppIcon {
                anchors.centerIn: parent
                width: parent.width / 2
                height: width
                glyph: "play_arrow"
                color: Theme.momentPublish.onMedia
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spacing.sm
            width: videoBadge.implicitWidth + Theme.spacing.md
            height: videoBadge.implicitHeight + Theme.spacing.xs
            radius: Theme.momentPages.tagRadius
            color: Theme.momentPublish.mediaControlFill

            AppText {
                id: videoBadge

                anchors.centerIn: parent
                text: "视频"
                font: Theme.momentPublish.badge.font
                color: Theme.momentPublish.badge.color
            }
        }
        RemoveButton {
            objectName: "momentRemoveVideo"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: Theme.spacing.sm
            Accessible.name: "移除视频"
            onClicked: preview.model.removeVideo()
        }
    }
}
