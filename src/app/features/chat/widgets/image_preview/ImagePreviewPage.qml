pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The picture of an image message over the conversation: zoomable, dismissed by a drag up or
// down (the picture shrinks and the black lightens as it goes; a short drag springs back), by
// a tap beside the picture or by Esc; the bar closes it or saves the picture to Pictures.
AppPage {
    id: root

    required property string imageUrl
    required property bool isLocal

    objectName: "imagePreviewPage"
    hasTopBar: false
    hasBack: false
    color: "transparent"
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    // Over the page it was opened from: the keys are its own at once.
    Component.onCompleted: forceActiveFocus()

    ImagePreviewViewModel {
        id: pageModel
        imageUrl: root.imageUrl
        isLocal: root.isLocal
    }

    ImageViewerDrag {
        id: drag
        objectName: "viewerDragState"
        springBack: true
        onCloseRequested: pageModel.close()
    }

    ImageViewerScene {
        anchors.fill: parent
        source: pageModel.pictureSource
        drag: drag
        backgroundColor: Theme.mediaBubble.viewerBackground
        backgroundOpacity: drag.backgroundOpacity
        onFreeAreaTapped: pageModel.close()
    }

    Item {
        objectName: "viewerTopBar"
        width: parent.width
        height: 56
        opacity: drag.dragging ? 0 : 1

        Behavior on opacity {
            NumberAnimation { duration: Motion.duration(150) }
        }

        IconButton {
            objectName: "viewerClose"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            tip: "关闭"
            icon.source: "qrc:/app/assets/icons/close.svg"
            icon.width: 28
            icon.height: 28
            icon.color: Theme.mediaBubble.viewerForeground
            onClicked: pageModel.close()
        }

        IconButton {
            objectName: "viewerSave"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            tip: "保存图片"
            icon.source: "qrc:/app/assets/icons/download.svg"
            icon.width: 28
            icon.height: 28
            icon.color: Theme.mediaBubble.viewerForeground
            onClicked: pageModel.save()
        }
    }
}
