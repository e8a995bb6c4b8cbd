pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A choice of one among a few (the theme, the language): the title, then one row per option
// with its subtitle and a check mark on the selected one. A row reports its index; the owner
// applies it and the sheet closes.
AppBottomSheet {
    id: sheet

    property string heading
    // Per option {title, subtitle, selected}.
    property var options: []
    // The rows' names: prefix + index.
    property string rowPrefix

    signal chosen(int index)

    Column {
        width: sheet.width
        bottomPadding: Theme.spacing.lg

        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            topPadding: Theme.spacing.xs
            bottomPadding: Theme.spacing.sm
            text: sheet.heading
            font: Theme.titleMedium.font
            color: Theme.colors.textPrimary
        }
        Repeater {
            model: sheet.options

            SettingsRow {
                id: option

                required property var modelData
                required property int index

                objectName: sheet.rowPrefix + index
                width: parent.width
                text: modelData.title
                subtitle: modelData.subtitle
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                trailing: AppIcon {
                    objectName: "selectionCheck"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: Theme.spacing.xl
                    height: width
                    visible: option.modelData.selected
                    glyph: "check"
                    color: Theme.settingsHome.check
                }
                onClicked: {
                    sheet.chosen(option.index)
                    sheet.close()
                }
            }
        }
    }
}
