import QtQuick
import Lanmere.Core
import Lanmere.Kit

// What an empty conversation shows: the hatching chick, "暂无消息" and a line by chat type,
// over the wallpaper, whose brightness does not follow the theme.
Column {
    id: root

    property string title
    property string hint

    spacing: Theme.spacing.sm

    VisibleLottie {
        objectName: "emptyChatAnimation"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 120
        height: 120
        asset: "assets/emoji/lottie/hatching_chick.json"
        fallbackText: "🐣"
    }

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.title
        color: Theme.colors.onWallpaper
        font: Theme.titleLarge.font
    }

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.hint
        color: Theme.colors.onWallpaperMuted
        font: Theme.bodySmall.font
    }
}
