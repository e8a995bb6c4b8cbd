pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The detail page's pictures full window over the dimmed page: a round close button at the
// top right and, from two pictures on, the "2 / 5" pill at the bottom. A click on a picture,
// the button or Esc closes it.
AppPage {
    id: root

    required property var mediaUrls
    required property int initialIndex

    objectName: "momentImagePreviewPage"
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
        mediaUrls: root.mediaUrls
        embedded: root.embedded
    }

    MomentImagePager {
        objectName: "momentViewerPager"
        anchors.fill: parent
        viewer: pageModel
        onCloseRequested: pageModel.close()
    }

    AbstractButton {
        id: close

        objectName: "momentPreviewClose"
        anchors.right: parent.right
        anchors.rightMargin: Theme.momentOps.closeInset
        y: Theme.momentOps.closeInset
        width: Theme.momentOps.closeButton
        height: width
        focusPolicy: Qt.StrongFocus
        Accessible.name: "关闭"
        onClicked: pageModel.close()
        background: Rectangle {
            radius: width / 2
            color: Theme.momentOps.badgeFill
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                width: Theme.momentOps.closeIcon
                height: width
                glyph: "close"
                color: Theme.momentOps.onBadge
            }
        }
    }

    Rectangle {
        objectName: "momentPreviewPill"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.momentOps.pillBottom
        visible: pageModel.paged
        width: pill.width + 2 * Theme.spacing.md
        height: pill.height + Theme.spacing.sm
        radius: Theme.momentOps.pillRadius
        color: Theme.momentOps.badgeFill

        AppText {
            id: pill

            objectName: "momentPreviewCounter"
            anchors.centerIn: parent
            text: pageModel.counterText
            font: Theme.momentOps.viewerPill.font
            color: Theme.momentOps.viewerPill.color
        }
    }
}
