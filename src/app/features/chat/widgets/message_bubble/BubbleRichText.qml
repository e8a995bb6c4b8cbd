pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A message text as its runs say: plain text; text whose web links are blue, underlined and
// open only through the bubble's link action; or a line mixing text with inline animated
// emoji. It tells its widest line and its last line's width, so the bubble can keep the time
// stamp clear of the text.
Item {
    id: rich

    property bubbleText textRuns
    property color color
    property real maxWidth: 240
    // Shown dimmer, as a stand-in for a bubble of its own.
    property bool muted: false

    readonly property string mode: textRuns.mode
    readonly property real widest: mode === "animated" ? flowWidest() : (mode === "links" ? linkText.contentWidth
                                                                                         : plainText.contentWidth)
    readonly property real lastLineWidth: mode === "animated" ? flowLastLine()
                                                              : (shownText().length === 0 ? 0 : laidOutLast)
    property real laidOutLast: 0
    // 16 high at 1.4: every line, an empty text too, is this tall.
    readonly property real lineBox: 22.4

    implicitWidth: Math.min(maxWidth, widest)
    implicitHeight: Math.max(lineBox, mode === "animated" ? flow.implicitHeight
                                                          : (mode === "links" ? linkText.implicitHeight : plainText.implicitHeight))

    function shownText(): string {
        return mode === "links" ? textRuns.markup : textRuns.text;
    }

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

    Text {
        id: plainText
        objectName: "bubbleText"
        width: rich.maxWidth
        visible: rich.mode === "plain"
        text: rich.mode === "plain" ? rich.textRuns.text : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium.font
        lineHeightMode: Text.FixedHeight
        lineHeight: rich.lineBox
        color: rich.color
        opacity: rich.muted ? 0.75 : 1
        onLineLaidOut: line => {
            if (line.isLast && rich.mode === "plain")
                rich.laidOutLast = line.implicitWidth;
        }
    }

    // Styled text made of escaped runs and anchors of our own: an anchor's target is only the
    // index of its link, never anything the message carried.
    Text {
        id: linkText
        objectName: "bubbleLinkText"
        width: rich.maxWidth
        visible: rich.mode === "links"
        text: rich.mode === "links" ? rich.textRuns.markup : ""
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font: Theme.bodyMedium.font
        lineHeightMode: Text.FixedHeight
        lineHeight: rich.lineBox
        color: rich.color
        linkColor: BubbleTints.link()
        onLinkActivated: link => rich.openLink(link)
        onLineLaidOut: line => {
            if (line.isLast && rich.mode === "links")
                rich.laidOutLast = line.implicitWidth;
        }

        HoverHandler {
            cursorShape: linkText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }

    Flow {
        id: flow
        objectName: "bubbleAnimatedText"
        width: rich.maxWidth
        visible: rich.mode === "animated"

        Repeater {
            id: pieces
            model: rich.mode === "animated" ? rich.textRuns.pieces : []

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
