import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The round mark at the end of a choice or member row: filled with the accent colour and a
// white check when selected, an empty grey ring otherwise.
Rectangle {
    property bool selected

    implicitWidth: 22
    implicitHeight: 22
    radius: width / 2
    color: selected ? Theme.colors.accent : "transparent"
    border.width: selected ? 0 : 2
    border.color: Theme.colors.textMuted

    AppIcon {
        anchors.centerIn: parent
        width: 14
        height: 14
        visible: parent.selected
        glyph: "check"
        color: Theme.colors.onAccent
    }
}
