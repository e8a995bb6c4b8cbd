import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One row of the avatar sheet: an optional icon and the title, red when it deletes.
AppListRow {
    id: row

    property string glyph
    property bool destructive: false
    property bool bold: false
    readonly property color ink: destructive ? Theme.ownProfile.sheetDestructive : Theme.ownProfile.sheetInk

    leftPadding: Theme.spacing.xl - Theme.spacing.xs
    rightPadding: leftPadding
    topPadding: Theme.spacing.md + Theme.spacing.xxs
    bottomPadding: topPadding

    contentItem: Row { // qmllint disable deferred-property-id
        spacing: Theme.spacing.lg

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.ownProfile.sheetIcon
            height: width
            visible: row.glyph.length > 0
            glyph: row.glyph
            color: row.ink
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: row.text
            color: row.ink
            font.pixelSize: Theme.ownProfile.sheetTextSize
            font.weight: row.bold ? Font.DemiBold : Font.Normal
        }
    }
}
