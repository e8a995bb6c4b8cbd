pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A message video full screen on black: the thumbnail while it loads, then the video, playing
// at once. A click shows or hides the controls: back, save to the Movies folder, play/pause,
// the seek bar with the times. A load that fails or takes over 30 s offers a retry. A swipe to
// the right or Esc closes it.
AppPage {
    id: root

    required property string videoUrl
    required property bool isLocal
    required property string thumbnailUrl

    objectName: "videoPlayerPage"
    hasTopBar: false
    hasBack: false
    color: Theme.messageMedia.playerBackground
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    Component.onCompleted: forceActiveFocus()

    VideoPlayerViewModel {
        id: pageModel
        videoUrl: root.videoUrl
        isLocal: root.isLocal
        thumbnailUrl: root.thumbnailUrl
    }

    // Clicks beside the controls flip them; a fast rightward swipe closes the page.
    MouseArea {
        objectName: "playerBackdrop"
        anchors.fill: parent
        onClicked: pageModel.toggleControls()
    }

    DragHandler {
        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (!active)
                pageModel.swipeEnded(centroid.velocity.x);
        }
    }

    // Made only for a player that draws into one: its QML loads Qt Multimedia's views.
    Repeater {
        model: pageModel.wantsSurface ? 1 : 0

        VideoSurface {
            objectName: "videoSurface"
            width: root.width
            height: root.height
            visible: pageModel.initialized
            owner: pageModel
        }
    }

    Item {
        objectName: "videoCover"
        anchors.fill: parent
        visible: !pageModel.initialized

        Image {
            id: cover
            anchors.fill: parent
            source: pageModel.coverSource
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }

        Column {
            objectName: "videoLoadingPlaceholder"
            anchors.centerIn: parent
            visible: cover.status !== Image.Ready && !pageModel.hasError
            spacing: 12

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: 36
                color: Theme.messageMedia.playerLoadingDisc

                AppSpinner {
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    color: Theme.messageMedia.onVideo
                }
            }

            AppText {
                text: "正在加载视频..."
                color: Theme.messageMedia.playerMuted
                font: Theme.messageMedia.playerLoading.font
            }
        }
    }

    AppSpinner {
        objectName: "videoBufferingSpinner"
        anchors.centerIn: parent
        // While it loads (over the thumbnail), and while it buffers.
        visible: pageModel.initialized ? pageModel.buffering : !pageModel.hasError && cover.status === Image.Ready
        color: Theme.messageMedia.onVideo
    }

    Repeater {
        model: pageModel.hasError ? 1 : 0

        Column {
            anchors.centerIn: parent
            spacing: 8

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: 40
                glyph: "error_outline"
                color: Theme.messageMedia.onVideo
            }

            AppTextButton {
                objectName: "videoRetry"
                text: "加载失败，点击重试"
                foreground: Theme.messageMedia.onVideo
                onClicked: pageModel.retry()
            }
        }
    }

    Item {
        objectName: "videoControls"
        anchors.fill: parent
        opacity: pageModel.showControls ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: Motion.duration(200) }
        }

        Rectangle {
            width: parent.width
            height: parent.height * 0.2
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.messageMedia.playerTopShade }
                GradientStop { position: 1; color: "transparent" }
            }
        }

        Rectangle {
            y: parent.height * 0.8
            width: parent.width
            height: parent.height * 0.2
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.messageMedia.playerBottomShade }
            }
        }

        IconButton {
            objectName: "videoBack"
            x: 8
            y: 8
            tip: "返回"
            enabled: pageModel.showControls
            icon.source: "qrc:/app/assets/icons/arrow_back.svg"
            icon.color: Theme.messageMedia.onVideo
            onClicked: pageModel.close()
        }

        IconButton {
            objectName: "videoSave"
            x: parent.width - width - 8
            y: 8
            tip: pageModel.saved ? "已保存" : "保存到相册"
            enabled: pageModel.showControls && !pageModel.saving
            icon.source: pageModel.saving ? "" : pageModel.saved ? "qrc:/app/assets/icons/check_circle_outline.svg"
                                                                 : "qrc:/app/assets/icons/download.svg"
            icon.color: pageModel.saved ? Theme.messageMedia.savedCheck : Theme.messageMedia.onVideo
            onClicked: pageModel.save()

            AppSpinner {
                objectName: "videoSaveSpinner"
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: pageModel.saving
                color: Theme.messageMedia.onVideo
            }
        }

        Repeater {
            model: pageModel.initialized ? 1 : 0

            Item {
                anchors.fill: parent

                Rectangle {
                    objectName: "videoPlayPause"
                    anchors.centerIn: parent
                    width: Theme.messageMedia.playerButton
                    height: width
                    radius: width / 2
                    color: Theme.messageMedia.mediaScrim
                    Accessible.role: Accessible.Button
                    Accessible.name: pageModel.playing ? "暂停" : "播放"

                    AppIcon {
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        glyph: pageModel.playing ? "pause" : "play_arrow"
                        color: Theme.messageMedia.onVideo
                    }

                    MouseArea {
                        anchors.fill: parent
                        enabled: pageModel.showControls
                        cursorShape: Qt.PointingHandCursor
                        onClicked: pageModel.togglePlayPause()
                    }
                }

                Column {
                    x: 16
                    y: parent.height - height - 16
                    width: parent.width - 32

                    VideoSeekBar {
                        objectName: "videoSeekBar"
                        width: parent.width
                        enabled: pageModel.showControls
                        to: pageModel.seekMaximum
                        shownValue: pageModel.seekValue
                        onDragStarted: pageModel.beginSeek()
                        onDragMoved: value => pageModel.moveSeek(value)
                        onDragEnded: value => pageModel.endSeek(value)
                    }

                    Item {
                        width: parent.width
                        height: position.implicitHeight

                        AppText {
                            id: position
                            objectName: "videoPosition"
                            text: pageModel.positionText
                            color: Theme.messageMedia.onVideo
                            font: Theme.messageMedia.playerTime.font
                        }

                        AppText {
                            objectName: "videoDuration"
                            anchors.right: parent.right
                            text: pageModel.durationText
                            color: Theme.messageMedia.onVideo
                            font: Theme.messageMedia.playerTime.font
                        }
                    }
                }
            }
        }
    }
}
