import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One row of the own-moment sheet: an icon and its text, or a centred text alone.
AppListRow {
    id: row

    property string glyph
    property color tint: Theme.momentPages.sheetEntry.color
    property bool centred: false

    implicitHeight: Theme.spacing.xxl * 2

    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: row.centred ? (parent.width - width) / 2 : Theme.spacing.lg
            spacing: Theme.spacing.md

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.momentPages.actionIcon + 2
                height: width
                visible: row.glyph.length > 0
                glyph: row.glyph
                color: row.tint
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: row.text
                font: Theme.momentPages.sheetEntry.font
                color: row.tint
            }
        }
    }
}
