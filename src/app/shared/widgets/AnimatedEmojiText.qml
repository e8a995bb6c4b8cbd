pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A text whose emoji of the animated table play inline. Without a line limit or overflow
// rule the pieces wrap freely; with one, they fill one line that ends in an ellipsis when cut.
// Other emoji show as text at 0.8 × the emoji size.
Item {
    id: root

    property string text
    property font font: Theme.bodyMedium.font
    property color color: Theme.onSurface
    property real emojiSize: 20
    // 0: absent.
    property int maxLines: 0
    // Absent (undefined): wrap freely when there is no line limit either.
    property var overflow
    readonly property alias layout: decisions.layout

    // Without a width of its own it takes its pieces' natural width: all on one line.
    implicitWidth: layout === "flow" ? naturalWidth(flowPieces) : (layout === "line" ? naturalWidth(linePieces)
                                                                                      : plain.implicitWidth)
    implicitHeight: layout === "flow" ? flow.implicitHeight : (layout === "line" ? line.implicitHeight : plain.implicitHeight)

    function naturalWidth(pieces: Repeater): real {
        let total = 0;
        for (let i = 0; i < pieces.count; ++i) {
            const piece = pieces.itemAt(i) as EmojiTextPiece;
            if (piece)
                total += piece.naturalWidth;
        }
        return total;
    }

    AnimatedEmojiTextState {
        id: decisions
        text: root.text
        maxLines: root.maxLines
        overflowGiven: root.overflow !== undefined
    }

    // Nothing to split: the text as it is.
    Text {
        id: plain
        objectName: "emojiTextPlain"
        width: root.width
        visible: root.layout === "plain"
        text: root.layout === "plain" ? root.text : ""
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        maximumLineCount: root.maxLines > 0 ? root.maxLines : 1000000
        elide: root.overflow !== undefined ? root.overflow : Text.ElideNone
    }

    Flow {
        id: flow
        objectName: "emojiTextFlow"
        width: root.width
        visible: root.layout === "flow"

        Repeater {
            id: flowPieces
            model: root.layout === "flow" ? decisions.runs : []

            EmojiTextPiece {
                required property var modelData
                run: modelData
                font: root.font
                color: root.color
                emojiSize: root.emojiSize
                maxWidth: flow.width > 0 ? flow.width : Infinity
                lineHeight: root.emojiSize
            }
        }
    }

    // One line: a text piece crossing the right edge is elided there; an emoji that does not
    // fit gives way to an ellipsis; whatever lies beyond is hidden.
    Item {
        id: line
        objectName: "emojiTextLine"
        width: root.width
        implicitHeight: lineRow.implicitHeight
        visible: root.layout === "line"
        clip: true

        Row {
            id: lineRow

            Repeater {
                id: linePieces
                model: root.layout === "line" ? decisions.runs : []

                EmojiTextPiece {
                    required property var modelData
                    run: modelData
                    font: root.font
                    color: root.color
                    emojiSize: root.emojiSize
                    maxWidth: line.width > 0 ? Math.max(0, line.width - x) : Infinity
                    lineHeight: root.emojiSize
                    elideAtEnd: true
                }
            }
        }
    }
}
