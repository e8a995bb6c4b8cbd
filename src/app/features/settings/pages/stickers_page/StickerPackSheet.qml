pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// A pack's stickers, looping, four to a row; a pack not installed offers "安装". Dragged
// between half and 90 % of the window, it opens at 70 %.
AppBottomSheet {
    id: sheet

    required property StickersViewModel pageModel
    property var pack: ({})
    readonly property var stickers: pack.packId ? pageModel.stickerAssets(pack.packId) : []

    objectName: "stickerPackSheet"
    resizable: true
    heightFraction: 0.7
    minDragFraction: 0.5
    maxDragFraction: 0.9
    onAboutToShow: heightFraction = 0.7

    function show(shownPack: var) {
        pageModel.selectionFeedback()
        pack = shownPack
        open()
    }

    Item {
        implicitWidth: sheet.width
        implicitHeight: sheet.bodyMaxHeight

        Item {
            id: header

            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: Theme.spacing.xxl * 2

            VisibleLottie {
                id: preview

                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xxl * 2
                height: width
                asset: sheet.pack.previewAsset ?? ""
                fallbackText: sheet.pack.previewEmoji ?? ""
            }
            Column {
                anchors.left: preview.right
                anchors.leftMargin: Theme.spacing.md
                anchors.right: install.left
                anchors.verticalCenter: parent.verticalCenter

                AppText {
                    width: parent.width
                    text: sheet.pack.name ?? ""
                    elide: Text.ElideRight
                    font: Theme.titleMedium.font
                    color: Theme.colors.textPrimary
                }
                AppText {
                    text: sheet.pack.countText ?? ""
                    font: Theme.bodySmall.font
                    color: Theme.colors.textSecondary
                }
            }
            AppButton {
                id: install

                objectName: "stickerPackSheetInstall"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: sheet.pack.installed === false
                width: visible ? implicitWidth : 0
                text: "安装"
                onClicked: {
                    sheet.pageModel.install(sheet.pack.packId)
                    sheet.close()
                }
            }
        }
        GridView {
            id: grid

            objectName: "stickerGrid"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            clip: true
            cellWidth: width / 4
            cellHeight: cellWidth
            model: sheet.stickers

            delegate: Item {
                id: cell

                required property string modelData

                width: grid.cellWidth
                height: grid.cellHeight

                VisibleLottie {
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.xs
                    asset: cell.modelData
                }
                TapHandler {
                    onTapped: sheet.pageModel.selectionFeedback()
                }
            }
        }
    }
}
