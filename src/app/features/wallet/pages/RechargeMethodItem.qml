import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// A recharge method as a row: its icon on a tile, its name and remark, then an optional icon at
// the end (the method row's chevron, the picker's check mark).
AppListRow {
    id: row

    required property rechargeMethodRow method
    property bool highlighted: false
    property string trailingGlyph
    property color trailingColor: Theme.recharge.secondaryText

    implicitHeight: Math.max(Theme.recharge.methodTile, texts.implicitHeight) + 2 * Theme.spacing.sm
    text: method.name

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing.md

        Rectangle {
            Layout.preferredWidth: Theme.recharge.methodTile
            Layout.preferredHeight: Theme.recharge.methodTile
            radius: Theme.recharge.chipRadius
            color: row.highlighted ? Theme.recharge.accentTint : Theme.recharge.chip

            AppIcon {
                anchors.centerIn: parent
                width: Theme.recharge.methodIcon
                height: Theme.recharge.methodIcon
                glyph: row.method.icon
                color: row.highlighted ? Theme.recharge.accent : Theme.recharge.caption
            }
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
                visible: text.length > 0
                text: row.method.remark
                color: Theme.recharge.secondaryText
                font: Theme.bodySmall.font
                elide: Text.ElideRight
            }
        }
        AppIcon {
            objectName: row.objectName + "Trailing"
            Layout.preferredWidth: Theme.recharge.methodIcon
            Layout.preferredHeight: Theme.recharge.methodIcon
            visible: row.trailingGlyph.length > 0
            glyph: row.trailingGlyph
            color: row.trailingColor
        }
    }
}
