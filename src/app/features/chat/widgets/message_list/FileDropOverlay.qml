import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The tint and card shown while files are dragged over the conversation.
Rectangle {
    color: Qt.alpha(Theme.colors.accent, 0.15)

    SoftShadow {
        anchors.fill: card
        radius: card.radius
        blur: 16
        offsetY: 4
        color: Qt.alpha(Theme.colors.shadow, 0.15)
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: content.implicitWidth + 64
        height: content.implicitHeight + 48
        radius: Theme.radius.lg
        color: Theme.colors.surfaceFloating

        Column {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spacing.md

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 48
                glyph: "upload_file"
                color: Theme.colors.accent
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "松开发送文件"
                font: Theme.titleLarge.font
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "支持图片、视频、文档等"
                color: Theme.colors.textSecondary
                font: Theme.bodySmall.font
            }
        }
    }
}
