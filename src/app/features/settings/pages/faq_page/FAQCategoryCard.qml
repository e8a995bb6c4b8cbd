pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One category: its icon on a tile of its colour, the title and how many questions remain,
// then a row per question.
Rectangle {
    id: root

    required property var category

    signal questionClicked(string question, string answer)

    implicitHeight: column.implicitHeight
    radius: Theme.radius.lg
    color: Theme.colors.surface
    clip: true

    Column {
        id: column

        width: parent.width

        Item {
            width: parent.width
            height: Theme.spacing.xxl * 2

            Rectangle {
                id: tile

                x: Theme.spacing.lg
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xxl + Theme.spacing.xs
                height: width
                radius: Theme.radius.md
                color: root.category.tint

                AppIcon {
                    anchors.centerIn: parent
                    width: Theme.spacing.xl
                    height: width
                    glyph: root.category.icon
                    color: root.category.color
                }
            }
            AppText {
                anchors.left: tile.right
                anchors.leftMargin: Theme.spacing.md
                anchors.right: count.left
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                text: root.category.title
                elide: Text.ElideRight
                font: Theme.titleMedium.font
                color: Theme.colors.textPrimary
            }
            AppText {
                id: count

                objectName: "faqCategoryCount"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.lg
                anchors.verticalCenter: parent.verticalCenter
                text: root.category.countText
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
            }
        }
        Repeater {
            model: root.category.items

            Column {
                id: entry

                required property var modelData

                width: column.width

                RowDivider {
                    inset: Theme.spacing.lg
                }
                SettingsValueRow {
                    objectName: "faqQuestion"
                    width: parent.width
                    text: entry.modelData.question
                    onClicked: root.questionClicked(entry.modelData.question, entry.modelData.answer)
                }
            }
        }
    }
}
