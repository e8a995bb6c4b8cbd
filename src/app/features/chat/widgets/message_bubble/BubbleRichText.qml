pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A message text as its runs say: plain text; text whose web links are blue, underlined and
// open only through the bubble's link action; or a line mixing text with inline animated
// emoji. It tells its widest line and its last line's width, so the bubble can keep the time
// stamp clear of the text. Plain and linked text share one text item: every bubble that
// scrolls in builds this.
Item {
    id: rich

    property bubbleText textRuns
    property color color
    property real maxWidth: 240
    // Shown dimmer, as a stand-in for a bubble of its own.
    property bool muted: false

    readonly property string mode: textRuns.mode
    readonly property bool animated: mode === "animated"
    readonly property real widest: animated ? flowWidest() : bodyText.contentWidth
    readonly property real lastLineWidth: animated ? flowLastLine() : (bodyText.text.length === 0 ? 0 : laidOutLast)
    property real laidOutLast: 0
    // 16 high at 1.4: every line, an empty text too, is this tall.
    readonly property real lineBox: 22.4

    implicitWidth: Math.min(maxWidth, widest)
    implicitHeight: Math.max(lineBox, animated ? flow.implicitHeight : bodyText.implicitHeight)

    function flowWidest(): real {
        let widest = 0;
        for (let i = 0; i < pieces.count; ++i) {
            const piece = pieces.itemAt(i) as EmojiTextPiece;
            if (piece)
                widest = Math.max(widest, piece.x + piece.width);
        }
        return widest;
    }

    function flowLastLine(): real {
        let last = 0;
        for (let i = 0; i < pieces.count; ++i) {
            const piece = pieces.itemAt(i) as EmojiTextPiece;
            if (piece)
                last = piece.x + piece.width;
        }
        return last;
    }

    function openLink(index: string) {
        const links = rich.textRuns.links;
        const at = parseInt(index, 10);
        if (at >= 0 && at < links.length)
            BubbleActions.openLink(rich, links[at]);
    }

    // Linked text is styled text made of escaped runs and anchors of our own: an anchor's
    // target is only the index of its link, never anything the message carried.
    Text {
        id: bodyText
        objectName: rich.mode === "links" ? "bubbleLinkText" : "bubbleText"
        width: rich.maxWidth
        visible: !rich.animated
        text: rich.mode === "plain" ? rich.textRuns.text : (rich.mode === "links" ? rich.textRuns.markup : "")
        textFormat: rich.mode === "links" ? Text.StyledText : Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium.font
        lineHeightMode: Text.FixedHeight
        lineHeight: rich.lineBox
        color: rich.color
        linkColor: BubbleTints.link()
        opacity: rich.muted && rich.mode === "plain" ? 0.75 : 1
        onLinkActivated: link => rich.openLink(link)
        onLineLaidOut: line => {
            if (line.isLast && !rich.animated)
                rich.laidOutLast = line.implicitWidth;
        }

        Repeater {
            model: rich.mode === "links" ? 1 : 0

            Item {
                width: bodyText.width
                height: bodyText.height

                HoverHandler {
                    cursorShape: bodyText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }

    Flow {
        id: flow
        objectName: "bubbleAnimatedText"
        width: rich.maxWidth
        visible: rich.animated

        Repeater {
            id: pieces
            model: rich.animated ? rich.textRuns.pieces : []

            EmojiTextPiece {
                required property var modelData
                run: modelData
                font: Theme.bodyMedium.font
                color: rich.color
                emojiSize: 24
                maxWidth: flow.width
                lineHeight: 24
            }
        }
    }
}
