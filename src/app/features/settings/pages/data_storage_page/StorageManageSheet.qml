pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// What the client keeps, kind by kind, and the way to empty its caches. Until the first
// measure ends it holds only its title and the button.
AppBottomSheet {
    id: sheet

    required property DataStorageViewModel pageModel

    signal clearRequested()

    objectName: "storageManageSheet"

    Column {
        width: sheet.width
        spacing: Theme.spacing.xs
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.sm
            text: sheet.pageModel.texts.manage_storage_space ?? ""
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        Repeater {
            model: sheet.pageModel.hasStorageInfo ? [
                {kind: "images", glyph: "image", tint: Theme.colors.info, label: sheet.pageModel.texts.images ?? "",
                 size: sheet.pageModel.sizes.images},
                {kind: "videos", glyph: "videocam", tint: Theme.colors.success, label: sheet.pageModel.texts.videos ?? "",
                 size: sheet.pageModel.sizes.videos},
                {kind: "other", glyph: "insert_drive_file", tint: Theme.colors.warning,
                 label: sheet.pageModel.texts.other_files ?? "", size: sheet.pageModel.sizes.other},
                {kind: "cache", glyph: "cached", tint: Theme.colors.textMuted, label: sheet.pageModel.texts.cache ?? "",
                 size: sheet.pageModel.sizes.cache}
            ] : []

            Item {
                id: entry

                required property var modelData

                objectName: "storageRow_" + modelData.kind
                width: parent.width
                height: 36 + Theme.spacing.md
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.label + " " + modelData.size

                Rectangle {
                    id: badge

                    x: Theme.spacing.lg
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: Theme.radius.sm
                    color: Qt.alpha(entry.modelData.tint, 0.15)

                    AppIcon {
                        anchors.centerIn: parent
                        width: Theme.spacing.lg + Theme.spacing.xs
                        height: width
                        glyph: entry.modelData.glyph
                        color: entry.modelData.tint
                    }
                }
                AppText {
                    anchors.left: badge.right
                    anchors.leftMargin: Theme.spacing.md
                    anchors.right: size.left
                    anchors.rightMargin: Theme.spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.label
                    font: Theme.bodyLarge.font
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                AppText {
                    id: size

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.lg
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.size
                    font: Theme.bodyMedium.font
                    color: Theme.colors.textSecondary
                }
            }
        }
        Item {
            width: parent.width
            height: Theme.spacing.sm
        }
        PrimaryButton {
            objectName: "clearAllCacheButton"
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            text: sheet.pageModel.texts.clear_all_cache ?? ""
            fill: Theme.colors.destructive
            onClicked: {
                sheet.close()
                sheet.clearRequested()
            }
        }
    }
}
