pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A video a conversation shared, full screen on black over its profile page: a ring until the
// player is ready (for good when it cannot be), then the video playing at its own shape. A
// click beside the controls shows or hides them: the round close button, the 64 px play or
// pause button and, once ready, the position, the slider and the length. Esc closes it.
AppPage {
    id: root

    required property string url

    objectName: "profileVideoPlayerPage"
    hasTopBar: false
    hasBack: false
    color: Theme.profileMedia.viewerBackground
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    Component.onCompleted: forceActiveFocus()

    ProfileVideoPlayerViewModel {
        id: pageModel

        url: root.url
    }

    MouseArea {
        objectName: "playerBackdrop"
        anchors.fill: parent
        onClicked: pageModel.toggleControls()
    }

    // Made only for a player that draws into one: its QML loads Qt Multimedia's views.
    Repeater {
        model: pageModel.wantsSurface ? 1 : 0

        VideoSurface {
            objectName: "videoSurface"
            anchors.centerIn: parent
            width: Math.min(root.width, root.height * pageModel.aspectRatio)
            height: width / pageModel.aspectRatio
            visible: pageModel.initialized
            owner: pageModel
        }
    }

    AppSpinner {
        objectName: "videoPreparing"
        anchors.centerIn: parent
        width: 32
        height: 32
        visible: !pageModel.initialized
        color: Theme.profileMedia.onViewer
    }

    Item {
        objectName: "videoControls"
        anchors.fill: parent
        visible: pageModel.showControls

        ProfileViewerButton {
            objectName: "viewerClose"
            x: Theme.profileMedia.viewerInset
            y: Theme.profileMedia.viewerInset
            tip: "关闭"
            icon.source: "qrc:/app/assets/icons/close.svg"
            onClicked: pageModel.close()
        }

        ProfileViewerButton {
            objectName: "videoPlayPause"
            anchors.centerIn: parent
            diameter: Theme.profileMedia.playButtonSize
            icon.width: Theme.profileMedia.playButtonIconSize
            icon.height: Theme.profileMedia.playButtonIconSize
            tip: pageModel.playing ? "暂停" : "播放"
            icon.source: pageModel.playing ? "qrc:/app/assets/icons/pause.svg" : "qrc:/app/assets/icons/play_arrow.svg"
            onClicked: pageModel.togglePlayPause()
        }

        Row {
            objectName: "videoBar"
            visible: pageModel.initialized
            x: Theme.profileMedia.viewerInset
            y: parent.height - height - Theme.profileMedia.seekBarBottom
            width: parent.width - 2 * Theme.profileMedia.viewerInset
            spacing: Theme.spacing.sm

            AppText {
                id: position

                objectName: "videoPosition"
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.positionText
                font: Theme.profileMedia.videoTime.font
                color: Theme.profileMedia.videoTime.color
            }
            VideoSeekBar {
                objectName: "videoSeekBar"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - position.width - length.width - 2 * parent.spacing
                to: pageModel.seekMaximum
                shownValue: pageModel.seekValue
                fill: Theme.profileMedia.accent
                track: Theme.profileMedia.seekTrack
                onDragMoved: value => pageModel.seek(value)
                onDragEnded: value => pageModel.seek(value)
            }
            AppText {
                id: length

                objectName: "videoDuration"
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.durationText
                font: Theme.profileMedia.videoTime.font
                color: Theme.profileMedia.videoTime.color
            }
        }
    }
}
