import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A small muted label over a bold value, in a full-width rounded box. The value comes from the
// device asking to sign in: plain text.
Rectangle {
    id: tile

    property string label
    property string value

    implicitHeight: texts.implicitHeight + 2 * Theme.spacing.md
    radius: Theme.devices.tileRadius
    color: Theme.devices.tileFill
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    Column {
        id: texts

        x: Theme.spacing.lg
        y: Theme.spacing.md
        width: parent.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.xxs

        AppText {
            width: parent.width
            text: tile.label
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
        }
        AppText {
            objectName: "infoTileValue"
            width: parent.width
            text: tile.value
            textFormat: Text.PlainText
            font.pixelSize: Theme.titleSmall.size
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
}
