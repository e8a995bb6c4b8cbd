pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The gallery's images waiting for their send: a count with a hint and a close icon, then a
// strip of 80 px thumbnails, each with its own close button.
Item {
    id: panel

    required property ChatComposer composer

    implicitHeight: box.implicitHeight + 2 * Theme.spacing.xs

    Rectangle {
        id: box

        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.sm
        anchors.rightMargin: Theme.spacing.sm
        anchors.topMargin: Theme.spacing.xs
        anchors.bottomMargin: Theme.spacing.xs
        implicitHeight: column.implicitHeight + 2 * Theme.spacing.sm
        radius: Theme.radius.md
        color: Theme.colors.accentSoft

        ColumnLayout {
            id: column

            anchors.fill: parent
            anchors.margins: Theme.spacing.sm
            spacing: Theme.spacing.sm

            RowLayout {
                spacing: Theme.spacing.xs

                AppIcon {
                    width: 18
                    height: 18
                    glyph: "photo"
                    color: Theme.colors.accent
                }

                AppText {
                    objectName: "pendingImagesTitle"
                    Layout.fillWidth: true
                    text: panel.composer.pendingImagesTitle
                    font: Theme.labelSmall.font
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }

                IconButton {
                    objectName: "pendingImagesClear"
                    implicitWidth: 28
                    implicitHeight: 28
                    icon.source: "qrc:/app/assets/icons/close.svg"
                    icon.width: 16
                    icon.height: 16
                    icon.color: Theme.colors.textSecondary
                    tip: "清除图片"
                    onClicked: panel.composer.clearPendingImages()
                }
            }

            ListView {
                objectName: "pendingImagesStrip"
                Layout.fillWidth: true
                implicitHeight: 80
                orientation: ListView.Horizontal
                spacing: Theme.spacing.sm
                clip: true
                model: panel.composer.pendingImages
                delegate: Item {
                    id: thumb

                    required property int index
                    required property int imageKey
                    required property url source

                    width: 80
                    height: 80

                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radius.sm
                        color: Theme.colors.control
                        clip: true

                        Image {
                            anchors.fill: parent
                            source: thumb.source
                            sourceSize.width: 160
                            sourceSize.height: 160
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }

                    IconButton {
                        objectName: "pendingImageRemove" + thumb.index
                        anchors.top: parent.top
                        anchors.right: parent.right
                        implicitWidth: 24
                        implicitHeight: 24
                        icon.source: "qrc:/app/assets/icons/close.svg"
                        icon.width: 12
                        icon.height: 12
                        icon.color: Theme.colors.onScrim
                        tip: "移除图片"
                        background: Rectangle {
                            radius: width / 2
                            color: Theme.colors.scrim
                        }
                        onClicked: panel.composer.removePendingImage(thumb.imageKey)
                    }
                }
            }
        }
    }
}
