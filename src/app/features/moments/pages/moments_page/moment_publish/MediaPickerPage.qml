pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The gallery the publish page opens: close, the album chip that opens the album sheet, and
// "完成 (n)" while something is selected; under them the album's tiles, four a row.
AppPage {
    id: root

    required property bool isDark
    required property int maxCount
    required property bool includeVideos
    required property bool videoOnly

    objectName: "mediaPickerPage"
    viewModel: pageModel
    hasTopBar: false
    color: Theme.momentPages.pageFill

    MediaPickerViewModel {
        id: pageModel

        objectName: "mediaPickerViewModel"
        isDark: root.isDark
        maxCount: root.maxCount
        includeVideos: root.includeVideos
        videoOnly: root.videoOnly
        embedded: root.embedded
    }

    Item {
        id: bar

        width: parent.width
        height: Theme.momentPages.barHeight

        IconButton {
            objectName: "mediaPickerClose"
            x: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/close.svg"
            icon.color: Theme.momentPages.barTitle.color
            tip: "关闭"
            onClicked: pageModel.dismiss()
        }
        AbstractButton {
            id: albumChip

            objectName: "mediaPickerAlbum"
            anchors.centerIn: parent
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            padding: Theme.spacing.xs
            leftPadding: Theme.spacing.md
            rightPadding: Theme.spacing.sm
            Accessible.name: "选择相册：" + pageModel.albumTitle
            onClicked: {
                pageModel.albumSheetOpening()
                albumSheet.open()
            }

            background: Rectangle {
                radius: height / 2
                color: Theme.momentPages.fieldFill

                StateLayer {
                    anchors.fill: parent
                    control: albumChip
                    radius: parent.radius
                }
            }
            contentItem: Row {
                spacing: Theme.spacing.xxs

                AppText {
                    objectName: "mediaPickerAlbumName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.albumTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, bar.width / 2)
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.name.color
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.momentPages.actionIcon
                    height: width
                    glyph: "keyboard_arrow_down"
                    color: Theme.momentPages.secondary
                }
            }
        }
        AbstractButton {
            id: confirm

            objectName: "mediaPickerConfirm"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            height: Theme.momentPublish.publishHeight
            width: confirmLabel.implicitWidth + 2 * Theme.spacing.lg
            opacity: pageModel.selectedCount > 0 ? 1 : 0
            visible: opacity > 0
            enabled: pageModel.selectedCount > 0 && !pageModel.confirming
            focusPolicy: Qt.StrongFocus
            Accessible.name: pageModel.confirmText
            onClicked: pageModel.confirm()

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(200) }
            }

            background: Rectangle {
                radius: Theme.momentPublish.publishRadius
                color: Theme.momentPages.accent
            }
            contentItem: Item { // qmllint disable deferred-property-id
                AppText {
                    id: confirmLabel

                    objectName: "mediaPickerConfirmText"
                    anchors.centerIn: parent
                    visible: !pageModel.confirming
                    text: pageModel.confirmText
                    font: Theme.momentPages.name.font
                    color: Theme.momentPages.onAccent
                }
                AppSpinner {
                    anchors.centerIn: parent
                    width: Theme.momentPages.smallIcon + 4
                    height: width
                    visible: pageModel.confirming
                    color: Theme.momentPages.onAccent
                }
            }
        }
    }

    Column {
        objectName: "mediaPickerLoading"
        anchors.centerIn: grid
        visible: pageModel.loading
        spacing: Theme.spacing.sm

        AppSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.spacing.xxl
            height: width
            color: Theme.momentPages.accent
        }
        AppText {
            text: "加载中..."
            font: Theme.momentPages.empty.font
            color: Theme.momentPages.empty.color
        }
    }

    Column {
        objectName: "mediaPickerEmpty"
        anchors.centerIn: grid
        visible: pageModel.isEmpty
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.momentPages.emptyIcon
            height: width
            glyph: pageModel.videoOnly ? "videocam" : "photo_library"
            color: Theme.momentPages.faint
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: pageModel.emptyText
            font: Theme.momentPages.empty.font
            color: Theme.momentPages.empty.color
        }
    }

    GridView {
        id: grid

        objectName: "mediaPickerGrid"
        anchors.top: bar.bottom
        width: parent.width
        height: parent.height - bar.height
        visible: !pageModel.loading && !pageModel.isEmpty
        clip: true
        cellWidth: width / 4
        cellHeight: cellWidth
        cacheBuffer: Theme.momentPublish.gridCache
        model: pageModel.tiles
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        delegate: MediaThumbnailTile {
            required property pickerTile tile

            width: grid.cellWidth - Theme.momentPublish.gridGap
            height: width
            entry: tile
            onTapped: pageModel.toggleSelect(tile.id)
            Component.onCompleted: pageModel.loadThumbnail(tile.id)
        }
    }

    AlbumPickerSheet {
        id: albumSheet

        model: pageModel
    }
}
