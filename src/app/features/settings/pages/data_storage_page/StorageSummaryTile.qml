pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// How much the client keeps, in total and by kind: a heading with the sum, a bar split by
// kind over a track four times the used part, and a legend with each kind's size. The
// legend's labels are fixed texts, not the interface language's.
Column {
    id: tile

    required property DataStorageViewModel pageModel

    function colorOf(kind: string): color {
        switch (kind) {
        case "images": return Theme.colors.info
        case "videos": return Theme.colors.success
        case "other": return Theme.colors.warning
        case "cache": return Theme.colors.textMuted
        }
        return Theme.colors.track
    }

    objectName: "storageSummary"
    padding: Theme.spacing.lg
    spacing: Theme.spacing.md
    Accessible.role: Accessible.StaticText
    Accessible.name: (pageModel.texts.used_storage_space ?? "") + " " + pageModel.sizes.used

    Item {
        width: tile.width - 2 * tile.padding
        height: Math.max(heading.implicitHeight, Theme.spacing.lg)

        AppText {
            id: heading

            anchors.left: parent.left
            anchors.right: used.left
            anchors.rightMargin: Theme.spacing.sm
            anchors.verticalCenter: parent.verticalCenter
            text: tile.pageModel.texts.used_storage_space ?? ""
            font: Theme.bodyLarge.font
            color: Theme.colors.textPrimary
            elide: Text.ElideRight
        }
        AppText {
            id: used

            objectName: "storageUsed"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !tile.pageModel.calculating
            text: tile.pageModel.sizes.used
            font: Theme.titleMedium.font
            color: Theme.colors.accent
        }
        AppSpinner {
            objectName: "storageSpinner"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            visible: tile.pageModel.calculating
        }
    }

    StorageBar {
        objectName: "storageBar"
        width: tile.width - 2 * tile.padding
        height: 10
        radius: 6
        segments: tile.pageModel.barSegments.map(part => ({color: tile.colorOf(part.kind), weight: part.weight}))
    }

    Row {
        width: tile.width - 2 * tile.padding

        Repeater {
            model: [
                {label: "图片", kind: "images", size: tile.pageModel.sizes.images},
                {label: "视频", kind: "videos", size: tile.pageModel.sizes.videos},
                {label: "文件", kind: "other", size: tile.pageModel.sizes.other},
                {label: "缓存", kind: "cache", size: tile.pageModel.sizes.cache}
            ]

            Column {
                id: item

                required property var modelData

                objectName: "storageLegend_" + modelData.kind
                width: parent.width / 4
                spacing: Theme.spacing.xxs

                Row {
                    spacing: Theme.spacing.xs

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: tile.colorOf(item.modelData.kind)
                    }
                    AppText {
                        text: item.modelData.label
                        font: Theme.bodySmall.font
                        color: Theme.colors.textSecondary
                    }
                }
                AppText {
                    objectName: "storageLegendSize"
                    width: item.width - Theme.spacing.xs
                    text: item.modelData.size
                    font: Theme.bodySmall.font
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
            }
        }
    }
}
