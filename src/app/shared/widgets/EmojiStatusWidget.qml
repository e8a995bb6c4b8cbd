pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A person's emoji status: its looping animation at `size` when the animated table has the
// emoji, else the emoji as text; nothing at all for none.
Item {
    id: root

    property string emoji
    property real size: 18
    // The emoji as text, where no animation has it.
    property real textSize: 0.85 * size
    readonly property alias shown: decisions.shown

    implicitWidth: shown === "nothing" ? 0 : (shown === "animation" ? size : statusText.implicitWidth)
    implicitHeight: shown === "nothing" ? 0 : (shown === "animation" ? size : statusText.implicitHeight)

    EmojiStatusWidgetState {
        id: decisions
        emoji: root.emoji
    }

    // At most one animation, made only for a table emoji.
    Repeater {
        model: root.shown === "animation" ? 1 : 0

        VisibleLottie {
            objectName: "emojiStatusAnimation"
            width: root.size
            height: root.size
            asset: decisions.asset
            fallbackText: root.emoji
            fallbackPixelSize: 0.85 * root.size
        }
    }

    Text {
        id: statusText
        objectName: "emojiStatusText"
        anchors.centerIn: parent
        visible: root.shown === "text"
        text: root.shown === "text" ? root.emoji : ""
        textFormat: Text.PlainText
        color: Theme.onSurface
        font.pixelSize: Math.max(1, root.textSize)
    }
}
