pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A downloaded picture file over the conversation: zoomable, dismissed by a drag up or down
// (the picture shrinks; a short drag snaps back at once), a tap beside it or Esc; the bar shows
// the file's name and shares it where the system can.
AppPage {
    id: root

    required property string filePath
    required property string title

    objectName: "localImagePreviewPage"
    hasTopBar: false
    hasBack: false
    color: "transparent"
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    // Over the page it was opened from: the keys are its own at once.
    Component.onCompleted: forceActiveFocus()

    LocalImagePreviewViewModel {
        id: pageModel
        filePath: root.filePath
        title: root.title
    }

    ImageViewerDrag {
        id: drag
        objectName: "viewerDragState"
        springBack: false
        onCloseRequested: pageModel.close()
    }

    ImageViewerScene {
        id: scene
        anchors.fill: parent
        source: pageModel.pictureSource
        drag: drag
        failureText: "无法加载图片"
        failureIconSize: 64
        failureColor: Theme.mediaBubble.viewerMuted
        onFreeAreaTapped: pageModel.close()
    }

    Item {
        objectName: "viewerTopBar"
        width: parent.width
        height: 56

        IconButton {
            id: closeButton
            objectName: "viewerClose"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            tip: "关闭"
            icon.source: "qrc:/app/assets/icons/close.svg"
            icon.color: Theme.mediaBubble.viewerForeground
            onClicked: pageModel.close()
        }

        AppText {
            objectName: "viewerTitle"
            anchors.left: closeButton.right
            anchors.right: shareButton.left
            anchors.margins: 8
            anchors.verticalCenter: parent.verticalCenter
            text: pageModel.shownTitle
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.mediaBubble.viewerForeground
            font: Theme.mediaBubble.viewerTitle.font
        }

        IconButton {
            id: shareButton
            objectName: "viewerShare"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            // No share facility on this build: the button is hidden rather than doing nothing.
            visible: ShareSheet.available
            width: visible ? implicitWidth : 0
            tip: "分享"
            icon.source: "qrc:/app/assets/icons/share.svg"
            icon.color: Theme.mediaBubble.viewerForeground
            onClicked: ShareSheet.shareFile(root.filePath)
        }
    }
}
