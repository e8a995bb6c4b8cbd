import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A setting that opens a page or a choice: the current value (in `valueColor`) and a chevron at
// its end. While `loading`, a small spinner stands in for both (the owner ignores clicks meanwhile).
// A long value gives way before the title does, down to a fifth of the row: it wraps onto a
// second line (a narrow sidebar) and only then is cut short.
SettingsRow {
    id: row

    property string value
    property color valueColor: Theme.colors.textSecondary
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
            width: Math.min(implicitWidth, Math.max(row.width * 0.2, row.endRoom - chevron.width - Theme.spacing.xs))
            visible: !row.loading && text.length > 0
            text: row.value
            color: row.valueColor
            font: Theme.bodyMedium.font
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        },
        AppIcon {
            id: chevron

            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: Theme.spacing.lg + Theme.spacing.xs
            height: width
            visible: !row.loading
            glyph: "chevron_right"
            color: Theme.colors.textMuted
        }
    ]
}
