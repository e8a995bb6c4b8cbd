pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A pack's detail: the preview, name and count with the heart for its preview emoji, the
// description, every sticker, and "移除"/"添加" as the pack stood when the sheet opened.
AppBottomSheet {
    id: sheet

    required property EmojiStoreViewModel viewModel

    objectName: "packDetailSheet"
    height: 420
    radius: Theme.radius.xl

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing.lg
        anchors.rightMargin: Theme.spacing.lg
        anchors.bottomMargin: Theme.spacing.lg
        spacing: Theme.spacing.sm

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.md

            EmojiPackPreview {
                asset: sheet.viewModel.detailPreviewAsset
                fallbackText: sheet.viewModel.detailPreviewEmoji
                size: 42
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacing.xxs

                AppText {
                    objectName: "detailName"
                    Layout.fillWidth: true
                    text: sheet.viewModel.detailName
                    font: Theme.titleMedium.font
                    elide: Text.ElideRight
                }
                AppText {
                    Layout.fillWidth: true
                    text: sheet.viewModel.detailCountText
                    font: Theme.bodySmall.font
                    color: Theme.colors.textSecondary
                }
            }
            IconButton {
                objectName: "detailFavorite"
                tip: sheet.viewModel.detailFavorite ? "取消收藏" : "收藏"
                icon.source: sheet.viewModel.detailFavorite ? "qrc:/app/assets/icons/favorite.svg"
                                                            : "qrc:/app/assets/icons/favorite_border.svg"
                icon.color: sheet.viewModel.detailFavorite ? Theme.colors.destructive : Theme.colors.textSecondary
                onClicked: sheet.viewModel.toggleDetailFavorite()
            }
        }

        AppText {
            objectName: "detailDescription"
            Layout.fillWidth: true
            // Without one, no empty line above the stickers.
            visible: text.length > 0
            text: sheet.viewModel.detailDescription
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        GridView {
            id: grid

            objectName: "detailStickers"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: Math.floor(width / 6)
            cellHeight: cellWidth
            model: sheet.viewModel.detailStickerAssets

            delegate: Item {
                required property string modelData

                width: grid.cellWidth
                height: grid.cellHeight

                VisibleLottie {
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.xs
                    asset: parent.modelData
                    repeat: true
                }
            }
        }

        AppButton {
            objectName: "detailAction"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            kind: "filled"
            text: sheet.viewModel.detailActionText
            onClicked: sheet.viewModel.runDetailAction()
        }
    }
}
