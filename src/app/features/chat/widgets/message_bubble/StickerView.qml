pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A sticker without a bubble: an animation playing while visible (bundled, or the server's once
// fetched), a picture, or the smiling-face fallback, in a 150 box; the time below, on the
// message's side. The server's animation shows the fallback while it loads and when it fails.
Column {
    id: view

    required property timelineRow row
    readonly property stickerBubble sticker: row.sticker
    readonly property real side: Theme.mediaBubble.stickerSize
    // A picture that failed to load falls back too, and so does a server animation until it plays.
    readonly property bool failed: sticker.shows === "fallback"
                                   || (sticker.shows === "image" && imageSlot.count > 0
                                       && (imageSlot.itemAt(0) as Image)?.status === Image.Error)
                                   || (sticker.shows === "remoteAnimation"
                                       && !(remoteSlot.count > 0 && (remoteSlot.itemAt(0) as RemoteStickerAnimation)?.playable))

    spacing: 4

    Item {
        id: box
        objectName: "stickerBox"
        x: view.row.isOutgoing ? view.width - width : 0
        width: view.side
        height: view.side

        Repeater {
            model: view.sticker.shows === "animation" ? 1 : 0

            VisibleLottie {
                objectName: "stickerAnimation"
                anchors.fill: parent
                asset: view.sticker.asset
                fallbackText: ""
            }
        }

        Repeater {
            id: remoteSlot
            model: view.sticker.shows === "remoteAnimation" ? 1 : 0

            RemoteStickerAnimation {
                anchors.fill: parent
                url: view.sticker.remote
            }
        }

        Repeater {
            id: imageSlot
            model: view.sticker.shows === "image" ? 1 : 0

            Image {
                objectName: "stickerImage"
                anchors.fill: parent
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                source: view.sticker.image
                sourceSize.width: MediaBox.decodeSide(view.side)
                sourceSize.height: MediaBox.decodeSide(view.side)
            }
        }

        Rectangle {
            objectName: "stickerFallback"
            anchors.fill: parent
            visible: view.failed
            radius: 12
            color: Theme.mediaBubble.softFill

            AppIcon {
                anchors.centerIn: parent
                width: 56
                height: 56
                glyph: "emoji_emotions"
                color: Theme.mediaBubble.stickerIcon
            }
        }
    }

    BubbleTimeLine {
        x: view.row.isOutgoing ? view.width - width : 0
        timeText: view.row.timeText
        isOutgoing: view.row.isOutgoing
        metaColor: view.row.palette.meta
        statusIcon: view.row.statusIcon
    }
}
