import QtQuick
import app

// The tint and card shown while files are dragged over the conversation.
Rectangle {
    color: TimelinePalette.dropTint()

    SoftShadow {
        anchors.fill: card
        radius: 16
        blur: 16
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.15)
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: content.implicitWidth + 64
        height: content.implicitHeight + 48
        radius: 16
        color: TimelinePalette.dropCard(Theme.dark)

        Column {
            id: content
            anchors.centerIn: parent
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 48
                height: 48
                glyph: "upload_file"
                color: TimelinePalette.accent()
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "松开发送文件"
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }

            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "支持图片、视频、文档等"
                color: TimelinePalette.emptyTitle()
                font.pixelSize: 14
            }
        }
    }
}
