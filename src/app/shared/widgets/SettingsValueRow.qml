import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A setting that opens a page or a choice: the current value and a chevron at its end. While
// `loading`, a small spinner stands in for both (the owner ignores clicks meanwhile).
SettingsRow {
    id: row

    property string value
    property bool loading: false

    Accessible.description: value

    trailing: [
        AppSpinner {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: Theme.spacing.lg
            height: width
            visible: row.loading
        },
        AppText {
            objectName: "settingsValue"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            // A long value leaves the title its room.
            width: Math.min(implicitWidth, row.availableWidth / 2)
            elide: Text.ElideRight
            visible: !row.loading && text.length > 0
            text: row.value
            color: Theme.colors.textSecondary
            font: Theme.bodyMedium.font
        },
        AppIcon {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: Theme.spacing.lg + Theme.spacing.xs
            height: width
            visible: !row.loading
            glyph: "chevron_right"
            color: Theme.colors.textMuted
        }
    ]
}
