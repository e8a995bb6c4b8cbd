pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A video moment's inline player: a black box with the thumbnail and a spinner while it loads,
// "视频加载失败" when it cannot play, then a square view whose click shows or hides the
// controls (the round play/pause button, the times and the seek slider at the bottom).
Item {
    id: root

    property string videoUrl
    property url thumbnailSource
    property bool active: false

    implicitHeight: playerModel.ready ? width : Theme.momentOps.videoBoxHeight
    height: implicitHeight

    MomentVideoPlayerModel {
        id: playerModel

        objectName: "momentVideoPlayerModel"
        videoUrl: root.videoUrl
        active: root.active
    }

    Rectangle {
        objectName: "momentVideoLoading"
        anchors.fill: parent
        visible: !playerModel.ready && !playerModel.failed
        radius: Theme.momentOps.videoRadius
        color: Theme.momentOps.videoLoadingFill

        MediaImage {
            anchors.fill: parent
            visible: String(root.thumbnailSource) !== ""
            source: root.thumbnailSource
            radius: Theme.momentOps.videoRadius
            fillMode: Image.PreserveAspectCrop
            decodeSize: Qt.size(Theme.momentOps.videoThumbDecode, Theme.momentOps.videoThumbDecode)
            failureGlyph: "videocam_off"
            failureColor: Theme.momentOps.viewerInk
            placeholderFill: Theme.momentOps.viewerShade
            showsSpinner: false
        }
        AppSpinner {
            anchors.centerIn: parent
            width: 28
            height: 28
            color: Theme.momentOps.viewerInk
        }
    }

    Rectangle {
        objectName: "momentVideoFailed"
        anchors.fill: parent
        visible: playerModel.failed
        radius: Theme.momentOps.videoRadius
        color: Theme.momentOps.videoFailedFill

        Column {
            anchors.centerIn: parent
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.momentOps.videoFailedIcon
                height: width
                glyph: "error_outline"
                color: Theme.momentOps.videoFailedInk
            }
            AppText {
                text: "视频加载失败"
                font: Theme.momentOps.videoFailed.font
                color: Theme.momentOps.videoFailed.color
            }
        }
    }

    Rectangle {
        id: view

        objectName: "momentVideoReady"
        anchors.fill: parent
        visible: playerModel.ready
        radius: Theme.momentOps.videoRadius
        color: Theme.momentOps.videoLoadingFill
        clip: true

        Repeater {
            model: playerModel.wantsSurface ? 1 : 0

            MomentVideoSurface {
                width: view.width
                height: view.height
                owner: playerModel
            }
        }
        TapHandler {
            onTapped: playerModel.toggleControls()
        }

        AbstractButton {
            id: play

            objectName: "momentVideoPlay"
            anchors.centerIn: parent
            visible: playerModel.playButtonShown
            width: Theme.momentOps.videoPlayButton
            height: width
            focusPolicy: Qt.StrongFocus
            Accessible.name: playerModel.playing ? "暂停" : "播放"
            onClicked: playerModel.togglePlay()
            background: Rectangle {
                radius: width / 2
                color: Theme.momentOps.badgeFill
            }
            contentItem: Item {
                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.momentOps.videoPlayIcon
                    height: width
                    glyph: playerModel.playing ? "pause" : "play_arrow"
                    color: Theme.momentOps.onBadge
                }
            }
        }

        Rectangle {
            objectName: "momentVideoBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: playerModel.controlsShown
            height: barRow.height + 2 * Theme.spacing.sm
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.momentOps.viewerShade }
            }

            Row {
                id: barRow

                x: Theme.spacing.md
                y: Theme.spacing.sm
                width: parent.width - 2 * Theme.spacing.md
                spacing: Theme.spacing.sm

                AppText {
                    id: shownPosition

                    objectName: "momentVideoPosition"
                    anchors.verticalCenter: parent.verticalCenter
                    text: playerModel.positionText
                    font: Theme.momentOps.videoTime.font
                    color: Theme.momentOps.videoTime.color
                }
                Slider {
                    id: slider

                    objectName: "momentVideoSeek"
                    anchors.verticalCenter: parent.verticalCenter
                    width: barRow.width - shownPosition.width - total.width - 2 * barRow.spacing
                    from: 0
                    to: Math.max(1, playerModel.duration)
                    value: playerModel.position
                    Accessible.name: "进度"
                    onMoved: playerModel.seek(slider.value)
                    background: Rectangle {
                        x: slider.leftPadding
                        y: slider.topPadding + (slider.availableHeight - height) / 2
                        width: slider.availableWidth
                        height: 3
                        radius: 1.5
                        color: Theme.momentOps.viewerDim

                        Rectangle {
                            width: slider.visualPosition * parent.width
                            height: parent.height
                            radius: parent.radius
                            color: Theme.momentPages.accent
                        }
                    }
                }
                AppText {
                    id: total

                    objectName: "momentVideoDuration"
                    anchors.verticalCenter: parent.verticalCenter
                    text: playerModel.durationText
                    font: Theme.momentOps.videoTime.font
                    color: Theme.momentOps.videoTime.color
                }
            }
        }
    }
}
