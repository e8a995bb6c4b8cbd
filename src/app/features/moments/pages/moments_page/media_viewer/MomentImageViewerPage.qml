pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment card's pictures full window over the dimmed page: the close button, the "1 / 9"
// counter and the more button on a shade at the top, the page dots at the bottom (both only
// from two pictures on). A click on a picture, the close button or Esc closes it.
AppPage {
    id: root

    required property var imageUrls
    required property int initialIndex
    required property string momentId

    objectName: "momentImageViewerPage"
    hasTopBar: false
    hasBack: false
    color: "transparent"
    viewModel: pageModel
    focus: true
    Keys.onEscapePressed: pageModel.close()
    Component.onCompleted: forceActiveFocus()

    MomentViewerModel {
        id: pageModel

        objectName: "momentViewerModel"
        initialIndex: root.initialIndex
        mediaUrls: root.imageUrls
        embedded: root.embedded
    }

    MomentImagePager {
        objectName: "momentViewerPager"
        anchors.fill: parent
        viewer: pageModel
        tagPrefix: pageModel.tagPrefix(root.momentId)
        onCloseRequested: pageModel.close()
    }

    Rectangle {
        width: parent.width
        height: Theme.momentOps.viewerBarHeight
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.momentOps.viewerShade }
            GradientStop { position: 1; color: "transparent" }
        }

        IconButton {
            objectName: "momentViewerClose"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/close.svg"
            icon.color: Theme.momentOps.viewerInk
            tip: "关闭"
            onClicked: pageModel.close()
        }
        AppText {
            objectName: "momentViewerCounter"
            anchors.centerIn: parent
            visible: pageModel.paged
            text: pageModel.counterText
            font: Theme.momentOps.viewerCounter.font
            color: Theme.momentOps.viewerCounter.color
        }
        IconButton {
            objectName: "momentViewerMore"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/more_vert.svg"
            icon.color: Theme.momentOps.viewerInk
            tip: "更多"
        }
    }

    Row {
        objectName: "momentViewerDots"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.momentOps.dotsBottom
        visible: pageModel.paged

        Repeater {
            model: pageModel.paged ? pageModel.count : 0

            Item {
                id: slot

                required property int index

                width: dot.width + 2 * Theme.momentOps.dotMargin
                height: Theme.momentOps.dotSize

                Rectangle {
                    id: dot

                    x: Theme.momentOps.dotMargin
                    width: slot.index === pageModel.currentIndex ? Theme.momentOps.dotWidth : Theme.momentOps.dotSize
                    height: Theme.momentOps.dotSize
                    radius: height / 2
                    color: slot.index === pageModel.currentIndex ? Theme.momentOps.viewerInk : Theme.momentOps.viewerDim
                }
            }
        }
    }
}
