import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A row that starts creating something: its icon in the accent colour and its text.
AppListRow {
    id: row

    property string glyph

    implicitHeight: Theme.contacts.avatarSize + Theme.spacing.md
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg

    contentItem: Item { // qmllint disable deferred-property-id
        AppIcon {
            id: icon

            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            glyph: row.glyph
            color: Theme.colors.accent
        }
        AppText {
            x: icon.width + Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            font: Theme.bodyLarge.font
            color: Theme.colors.textPrimary
        }
    }
}
