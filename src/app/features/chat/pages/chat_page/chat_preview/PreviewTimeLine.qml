import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The time under a preview message, half transparent, with the double check after the user's
// own messages.
Row {
    id: line

    property string timeText
    property bool isOwn: false
    property color colour

    spacing: 3
    opacity: 0.5

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: line.timeText
        font.pixelSize: Theme.captionSmall.size
        color: line.colour
    }
    AppIcon {
        objectName: "previewDoubleCheck"
        anchors.verticalCenter: parent.verticalCenter
        visible: line.isOwn
        width: 14
        height: 14
        glyph: "done_all"
        color: line.colour
    }
}
