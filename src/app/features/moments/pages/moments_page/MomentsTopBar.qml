import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The square's bar: back (routed only), the title, then publish, the bell with its dot and
// search.
Rectangle {
    id: root

    required property string title
    required property bool showBack
    required property bool hasUnread

    signal back
    signal publish
    signal notifications
    signal search

    implicitHeight: Theme.moments.barHeight
    color: Theme.moments.barFill

    Row {
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing.sm
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.xs

        AppPageBackButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showBack
            onClicked: root.back()
        }
        AppText {
            objectName: "momentsTitle"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: root.showBack ? 0 : Theme.spacing.sm
            text: root.title
            font: Theme.moments.title.font
            color: Theme.moments.title.color
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacing.sm

        IconButton {
            objectName: "momentsPublish"
            width: Theme.moments.barButton
            height: width
            icon.source: "qrc:/app/assets/icons/add.svg"
            icon.color: Theme.moments.onAccent
            tip: "发布"
            background: Rectangle {
                radius: Theme.moments.barButtonRadius
                color: Theme.moments.accent
            }
            onClicked: root.publish()
        }
        IconButton {
            objectName: "momentsBell"
            width: Theme.moments.barButton
            height: width
            icon.source: "qrc:/app/assets/icons/notifications.svg"
            icon.color: Theme.moments.barIcon
            tip: "通知"
            onClicked: root.notifications()

            Rectangle {
                objectName: "momentsDot"
                x: parent.width - width - Theme.spacing.xs
                y: Theme.spacing.xs
                width: Theme.moments.dotSize
                height: width
                radius: width / 2
                visible: root.hasUnread
                color: Theme.moments.dot
                border.width: Theme.moments.dotRing
                border.color: root.color
            }
        }
        IconButton {
            objectName: "momentsSearch"
            width: Theme.moments.barButton
            height: width
            icon.source: "qrc:/app/assets/icons/search.svg"
            icon.color: Theme.moments.barIcon
            tip: "搜索"
            onClicked: root.search()
        }
    }
}
