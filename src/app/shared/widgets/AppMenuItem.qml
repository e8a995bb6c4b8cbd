import QtQuick
import QtQuick.Controls
import Lanmere.Core

// An entry of an AppMenu: an icon (`glyph`) in its own colour, the text (in red when `destructive`), a
// tint while hovered or current. Enter picks it as Space does.
MenuItem {
    id: item

    property string glyph
    property bool destructive: false
    property color iconColor: destructive ? Theme.colors.destructive : Theme.colors.textSecondary

    implicitHeight: Theme.spacing.xxl + Theme.spacing.lg
    icon.source: glyph.length > 0 ? "qrc:/app/assets/icons/" + glyph + ".svg" : ""
    icon.color: iconColor
    font: Theme.bodyMedium.font
    palette.windowText: destructive ? Theme.colors.destructive : Theme.colors.textPrimary
    palette.midlight: Theme.colors.pressed
    palette.light: Theme.colors.hover
    Accessible.name: item.text

    Keys.onReturnPressed: item.clicked()
    Keys.onEnterPressed: item.clicked()
}
