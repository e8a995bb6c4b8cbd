import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A setting that opens a page or a choice: the current value and a chevron at its end.
SettingsRow {
    id: row

    property string value

    Accessible.description: value

    trailing: [
        AppText {
            objectName: "settingsValue"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            visible: text.length > 0
            text: row.value
            color: Theme.colors.textSecondary
            font: Theme.bodyMedium.font
        },
        AppIcon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: Theme.spacing.lg + Theme.spacing.xs
            height: width
            glyph: "chevron_right"
            color: Theme.colors.textMuted
        }
    ]
}
