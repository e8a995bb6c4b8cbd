pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The recorded traffic: sent, received, their total, and when the counters were last reset.
AppBottomSheet {
    id: sheet

    required property DataStorageViewModel pageModel

    objectName: "networkUsageSheet"

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.sm
            text: sheet.pageModel.texts.network_usage_stats ?? ""
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        Repeater {
            model: [
                {key: "sent", label: sheet.pageModel.texts.sent_data ?? "", value: sheet.pageModel.usage.sent},
                {key: "received", label: sheet.pageModel.texts.received_data ?? "", value: sheet.pageModel.usage.received},
                {key: "total", label: sheet.pageModel.texts.total ?? "", value: sheet.pageModel.usage.total, strong: true},
                {key: "divider"},
                {key: "lastReset", label: sheet.pageModel.texts.last_reset ?? "", value: sheet.pageModel.usage.lastReset}
            ]

            Item {
                id: line

                required property var modelData

                objectName: "usage_" + modelData.key
                width: parent.width
                height: modelData.key === "divider" ? Theme.spacing.md : Theme.spacing.xxl + Theme.spacing.md
                Accessible.role: Accessible.StaticText
                Accessible.name: (modelData.label ?? "") + " " + (modelData.value ?? "")

                RowDivider {
                    anchors.verticalCenter: parent.verticalCenter
                    inset: Theme.spacing.lg
                    width: parent.width - 2 * Theme.spacing.lg
                    visible: line.modelData.key === "divider"
                }
                AppText {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.lg
                    anchors.right: value.left
                    anchors.rightMargin: Theme.spacing.sm
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.modelData.key !== "divider"
                    text: line.modelData.label ?? ""
                    font: Theme.bodyLarge.font
                    color: Theme.colors.textPrimary
                    elide: Text.ElideRight
                }
                AppText {
                    id: value

                    objectName: "usageValue"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.lg
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.modelData.key !== "divider"
                    text: line.modelData.value ?? ""
                    font: line.modelData.strong ? Theme.titleMedium.font : Theme.bodyMedium.font
                    color: line.modelData.strong ? Theme.colors.accent : Theme.colors.textSecondary
                }
            }
        }
    }
}
