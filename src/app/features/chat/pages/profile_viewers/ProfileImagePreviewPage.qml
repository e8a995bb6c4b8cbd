pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A photo a conversation shared, full screen over its profile page: zoomable up to three times
// the size that covers the screen; a drag up or down moves it, shrinks it (to half at 250 px)
// and clears the black (gone at 300 px); released beyond 100 px it closes, else it is back at
// rest at once. A tap anywhere, the round button or Esc closes it.
AppPage {
    id: root

    required property string url

    objectName: "profileImagePreviewPage"
    hasTopBar: false
    hasBack: false
    color: "transparent"
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    Component.onCompleted: forceActiveFocus()

    ImagePreviewViewModel {
        id: pageModel

        imageUrl: root.url
        isLocal: false
    }

    ImageViewerDrag {
        id: drag

        objectName: "viewerDragState"
        springBack: false
        fades: true
        onCloseRequested: pageModel.close()
    }

    ImageViewerScene {
        anchors.fill: parent
        source: pageModel.pictureSource
        drag: drag
        backgroundColor: Theme.profileMedia.viewerBackground
        backgroundOpacity: drag.backgroundOpacity
        failureIconSize: Theme.profileMedia.viewerFailureIconSize
        failureColor: Theme.profileMedia.viewerFailure
        onTapped: pageModel.close()
    }

    ProfileViewerButton {
        objectName: "viewerClose"
        x: Theme.profileMedia.viewerInset
        y: Theme.profileMedia.viewerInset
        tip: "关闭"
        icon.source: "qrc:/app/assets/icons/close.svg"
        onClicked: pageModel.close()
    }
}
