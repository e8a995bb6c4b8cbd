import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One row of the file options sheet: its icon, its text and, when given, a grey note below.
AppListRow {
    id: row

    property string glyph
    property string note

    implicitHeight: note !== "" ? 64 : 52

    AppIcon {
        id: icon
        x: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        glyph: row.glyph
        color: Theme.colors.textPrimary
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: Theme.spacing.md
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing.md
        anchors.verticalCenter: parent.verticalCenter

        AppText {
            width: parent.width
            text: row.text
            font: Theme.bodyLarge.font
            color: Theme.colors.textPrimary
        }

        AppText {
            objectName: "fileOptionNote"
            width: parent.width
            visible: row.note !== ""
            text: row.note
            wrapMode: Text.WrapAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.labelSmall.font
            color: Theme.colors.textSecondary
        }
    }
}
