import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A sample message in a preview: its fill, near-black text whatever the fill, and a small
// corner on the sender's side (bottom-right for one's own, bottom-left otherwise).
Rectangle {
    id: bubble

    property string text
    property bool outgoing: false
    property real maxWidth: 240

    width: Math.min(label.implicitWidth, maxWidth - 2 * Theme.spacing.md) + 2 * Theme.spacing.md
    height: label.implicitHeight + 2 * Theme.spacing.sm
    radius: Theme.appearance.bubbleRadius

    // Squares the tail corner down to the small radius.
    Rectangle {
        x: bubble.outgoing ? bubble.width - width : 0
        y: bubble.height - height
        width: bubble.radius
        height: bubble.radius
        radius: Theme.appearance.bubbleTailRadius
        color: bubble.color
    }
    Rectangle {
        x: bubble.outgoing ? bubble.width - width - bubble.radius / 2 : bubble.radius / 2
        y: bubble.height - height
        width: bubble.radius / 2
        height: bubble.radius
        color: bubble.color
    }
    Rectangle {
        x: bubble.outgoing ? bubble.width - width : 0
        y: bubble.height - height - bubble.radius / 2
        width: bubble.radius
        height: bubble.radius / 2
        color: bubble.color
    }
    AppText {
        id: label

        anchors.centerIn: parent
        width: Math.min(implicitWidth, bubble.maxWidth - 2 * Theme.spacing.md)
        text: bubble.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.appearance.previewText
        font.pixelSize: Theme.appearance.previewTextSize
    }
}
