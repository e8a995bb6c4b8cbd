import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One item of the detail's statistics row: the icon and the count (or its label at 0), red
// while active.
Row {
    id: item

    required property string glyph
    required property string text
    property bool active: false

    spacing: Theme.spacing.xs

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.momentOps.statIcon
        height: width
        glyph: item.glyph
        color: item.active ? Theme.momentOps.statActive : Theme.momentOps.statIdle
    }
    AppText {
        objectName: item.objectName + "Text"
        anchors.verticalCenter: parent.verticalCenter
        text: item.text
        font: Theme.momentOps.stat.font
        color: item.active ? Theme.momentOps.statActive : Theme.momentOps.statIdle
    }
}
