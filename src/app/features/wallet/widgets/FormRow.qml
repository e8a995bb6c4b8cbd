import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// One row of a paying page's form card: an icon, the title when there is one, then the
// trailing controls (the row's children), which sit at the end unless `stretch` lets them
// take the rest of the row (they then ask for Layout.fillWidth).
RowLayout {
    id: row

    required property string glyph
    property string title
    property bool stretch: false

    spacing: Theme.spacing.md

    AppIcon {
        Layout.preferredWidth: 22
        Layout.preferredHeight: 22
        glyph: row.glyph
        color: Theme.colors.textSecondary
    }
    AppText {
        visible: row.title !== ""
        text: row.title
        color: Theme.colors.textPrimary
        font: Theme.bodyMedium.font
    }
    Item {
        Layout.fillWidth: true
        visible: !row.stretch
    }
}
