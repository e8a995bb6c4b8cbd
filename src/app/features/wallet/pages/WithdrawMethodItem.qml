import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// A withdraw method as a row: its key's icon, its name over its fee line, then an optional icon
// at the end (the dropdown's chevron, the picker's check mark).
AppListRow {
    id: row

    required property withdrawMethodRow method
    property string trailingGlyph
    property color trailingColor: Theme.walletHome.caption

    implicitHeight: Math.max(Theme.walletHome.iconTile, texts.implicitHeight) + 2 * Theme.spacing.sm
    text: method.name

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing.md

        WalletIconTile {
            glyph: row.method.glyph
            tone: row.method.tone
            solid: true
        }
        Column {
            id: texts

            Layout.fillWidth: true

            AppText {
                width: parent.width
                text: row.method.name
                font: Theme.bodyLarge.font
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                text: row.method.description
                color: Theme.walletHome.caption
                font: Theme.bodySmall.font
                elide: Text.ElideRight
            }
        }
        AppIcon {
            objectName: row.objectName + "Trailing"
            Layout.preferredWidth: Theme.spacing.xl
            Layout.preferredHeight: Theme.spacing.xl
            visible: row.trailingGlyph.length > 0
            glyph: row.trailingGlyph
            color: row.trailingColor
        }
    }
}
