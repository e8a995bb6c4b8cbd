import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// An installed pack's options: preview its stickers, share (nothing more yet), uninstall at
// once.
AppBottomSheet {
    id: sheet

    required property StickersViewModel pageModel
    property var pack: ({})

    signal previewRequested(var pack)

    objectName: "stickerPackOptions"

    function show(shownPack: var) {
        pageModel.selectionFeedback()
        pack = shownPack
        open()
    }

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        Row {
            x: Theme.spacing.lg
            spacing: Theme.spacing.md
            bottomPadding: Theme.spacing.sm

            VisibleLottie {
                width: Theme.spacing.xxl * 2
                height: width
                asset: sheet.pack.previewAsset ?? ""
                fallbackText: sheet.pack.previewEmoji ?? ""
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.pack.name ?? ""
                font: Theme.titleMedium.font
                color: Theme.colors.textPrimary
            }
        }
        SettingsRow {
            objectName: "stickerPackPreview"
            width: parent.width
            glyph: "visibility"
            text: "预览"
            onClicked: {
                sheet.close()
                sheet.previewRequested(sheet.pack)
            }
        }
        SettingsRow {
            objectName: "stickerPackShare"
            width: parent.width
            glyph: "share"
            text: "分享"
            onClicked: sheet.close()
        }
        SettingsDestructiveRow {
            objectName: "stickerPackUninstall"
            width: parent.width
            glyph: "delete"
            text: "卸载"
            onClicked: {
                sheet.close()
                sheet.pageModel.uninstall(sheet.pack.packId)
            }
        }
    }
}
