import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The browser panel's header: the drag handle, the close button, the address pill (lock,
// domain, spinner) and the more button. A vertical drag anywhere on it moves the panel.
Rectangle {
    id: root

    required property InAppBrowserViewModel model

    signal closeClicked
    signal moreClicked

    objectName: "inAppBrowserHeader"
    height: row.y + row.height + Theme.inAppBrowser.headerPadding
    color: Theme.inAppBrowser.headerFill
    radius: Theme.inAppBrowser.panelRadius

    // Square lower corners under the rounded upper ones.
    Rectangle {
        y: parent.height - height
        width: parent.width
        height: parent.radius
        color: parent.color
    }

    DragHandler {
        id: drag

        property real lastY: 0
        property real velocity: 0

        objectName: "inAppBrowserDrag"
        target: null
        xAxis.enabled: false
        onActiveChanged: {
            if (active) {
                drag.lastY = drag.centroid.scenePosition.y
                root.model.dragStarted()
            } else {
                root.model.dragEnded(drag.velocity)
            }
        }
        onCentroidChanged: {
            if (!drag.active)
                return
            // In the scene: the header itself moves with the panel.
            const y = drag.centroid.scenePosition.y
            drag.velocity = drag.centroid.velocity.y
            root.model.dragMoved(y - drag.lastY)
            drag.lastY = y
        }
    }

    Rectangle {
        objectName: "inAppBrowserHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.inAppBrowser.handleTop
        width: Theme.inAppBrowser.handleWidth
        height: Theme.inAppBrowser.handleHeight
        radius: height / 2
        color: Theme.inAppBrowser.handle
    }

    Item {
        id: row

        x: Theme.inAppBrowser.headerPadding
        y: Theme.inAppBrowser.handleTop * 2 + Theme.inAppBrowser.handleHeight
        width: parent.width - 2 * Theme.inAppBrowser.headerPadding
        height: Theme.inAppBrowser.circleSize

        InAppBrowserCircleButton {
            id: closeButton

            objectName: "inAppBrowserClose"
            glyph: "close"
            tip: "关闭"
            onClicked: root.closeClicked()
        }
        Rectangle {
            id: pill

            objectName: "inAppBrowserAddress"
            anchors.left: closeButton.right
            anchors.right: moreButton.left
            anchors.margins: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.inAppBrowser.pillHeight
            radius: height / 2
            color: Theme.inAppBrowser.pillFill
            border.width: Theme.dividerThickness
            border.color: Theme.inAppBrowser.pillShadow

            Row {
                id: address

                anchors.centerIn: parent
                width: Math.min(implicitWidth, pill.width - 2 * Theme.spacing.md)
                spacing: Theme.spacing.xs

                AppIcon {
                    id: lock

                    objectName: "inAppBrowserLock"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.inAppBrowser.pillIconSize
                    height: width
                    visible: root.model.isSecure
                    glyph: "lock"
                    color: Theme.inAppBrowser.lock
                }
                AppText {
                    objectName: "inAppBrowserDomain"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, pill.width - 2 * Theme.spacing.md
                                    - (lock.visible ? lock.width + address.spacing : 0)
                                    - (spinner.visible ? spinner.width + address.spacing : 0))
                    text: root.model.domain
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font: Theme.inAppBrowser.domain.font
                    color: Theme.inAppBrowser.domain.color
                }
                AppSpinner {
                    id: spinner

                    objectName: "inAppBrowserSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.inAppBrowser.spinnerSize
                    height: width
                    visible: root.model.isLoading
                    color: Theme.inAppBrowser.accent
                }
            }
        }
        InAppBrowserCircleButton {
            id: moreButton

            objectName: "inAppBrowserMore"
            anchors.right: parent.right
            glyph: "more_horiz"
            tip: "更多"
            onClicked: root.moreClicked()
        }
    }
}
