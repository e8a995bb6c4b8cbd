import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One row of the avatar sheet: an optional icon and the label, red when it removes something.
AppListRow {
    id: row

    property string glyph
    property bool destructive: false
    property bool bold: false
    readonly property color ink: destructive ? Theme.colors.destructive : Theme.groups.sheetItem.color

    implicitHeight: Theme.groups.sheetRowHeight
    leftPadding: Theme.spacing.xl
    rightPadding: Theme.spacing.xl

    contentItem: Row { // qmllint disable deferred-property-id
        spacing: Theme.spacing.lg

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.groups.sheetIconSize
            height: width
            visible: row.glyph.length > 0
            glyph: row.glyph
            color: row.ink
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            color: row.ink
            font.pixelSize: Theme.groups.sheetItem.size
            font.weight: row.bold ? Font.DemiBold : Font.Normal
        }
    }
}
