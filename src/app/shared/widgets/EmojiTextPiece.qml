pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Kit

// One run of an AnimatedEmojiText: plain text, an animated emoji or an emoji drawn as text.
// Given less room than it needs, text wraps (or, at the end of a single line, is elided) and
// an animation gives way to an ellipsis.
Item {
    id: root

    // A map of "kind", "text" and "asset".
    required property var run
    property font font
    property color color
    property real emojiSize: 20
    property real maxWidth: Infinity
    // Every piece is at least this tall, its content centred, so a line's pieces line up.
    property real lineHeight: emojiSize
    // One line that ends in an ellipsis, rather than wrapping.
    property bool elideAtEnd: false
    // Animations show their first frame and never play.
    property bool still: false

    readonly property bool animated: run.kind === "animated"
    readonly property real naturalWidth: animated ? emojiSize : label.implicitWidth
    readonly property bool cut: elideAtEnd && naturalWidth > maxWidth

    width: Math.max(0, Math.min(naturalWidth, maxWidth))
    height: Math.max(lineHeight, animated ? emojiSize : label.height)
    visible: width > 0

    Text {
        id: label
        objectName: "emojiTextRun"
        width: root.animated ? implicitWidth : root.width
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.animated
        text: root.animated ? "" : root.run.text
        textFormat: Text.PlainText
        color: root.color
        font.family: root.font.family
        font.weight: root.font.weight
        font.letterSpacing: root.font.letterSpacing
        font.pixelSize: root.run.kind === "emojiText" ? Math.max(1, 0.8 * root.emojiSize) : root.font.pixelSize
        wrapMode: root.elideAtEnd ? Text.NoWrap : Text.Wrap
        elide: root.elideAtEnd ? Text.ElideRight : Text.ElideNone
    }

    // The animation is made only for an animated run that fits.
    Repeater {
        model: root.animated && !root.cut ? 1 : 0

        VisibleLottie {
            objectName: "emojiTextAnimation"
            y: (root.height - height) / 2
            width: root.emojiSize
            height: root.emojiSize
            asset: root.run.asset
            still: root.still
            repeat: !root.still
            fallbackText: root.run.text
            fallbackPixelSize: 0.8 * root.emojiSize
        }
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.animated && root.cut
        text: "…"
        color: root.color
        font: root.font
    }
}
