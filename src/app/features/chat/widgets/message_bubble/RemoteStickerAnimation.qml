import QtQuick
import Lanmere.Kit
import Lanmere.Chat

// A sticker animation from the server, played from the client's checked copy once it is there.
Item {
    id: root

    property url url
    readonly property bool playable: loader.ready && !player.failed

    StickerAnimationLoader {
        id: loader
        objectName: "stickerAnimationLoader"
        url: root.url
    }

    VisibleLottie {
        id: player
        objectName: "stickerRemoteAnimation"
        anchors.fill: parent
        visible: root.playable
        file: loader.file
        fallbackText: ""
    }
}
