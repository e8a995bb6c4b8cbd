import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A heading of the moment search's keyword view: its icon in its own colour, then the text.
Row {
    id: root

    required property string glyph
    required property color glyphColor
    required property string text

    spacing: Theme.spacing.sm

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.momentSearch.headingIconSize
        height: width
        glyph: root.glyph
        color: root.glyphColor
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: Theme.momentSearch.heading.font
        color: Theme.momentSearch.heading.color
    }
}
