import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The conversation wallpaper: the stored solid colour, gradient or image, with the tinted
// pattern over the last two.
Item {
    id: root

    property bool dark: Theme.dark
    readonly property alias style: style

    ChatBackgroundStyle {
        id: style

        objectName: "chatBackgroundStyle"
        dark: root.dark
    }

    Rectangle {
        anchors.fill: parent
        visible: style.solid
        color: style.solidColor
    }

    ChatBackgroundGradient {
        objectName: "chatBackgroundGradient"
        anchors.fill: parent
        visible: !style.solid && !style.imageShown
        colors: style.gradientColors
    }

    Image {
        objectName: "chatBackgroundImage"
        anchors.fill: parent
        visible: style.imageShown
        source: style.imageSource
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        opacity: style.imageOpacity
    }

    ChatBackgroundPattern {
        objectName: "chatBackgroundPattern"
        anchors.fill: parent
        visible: style.patternShown
        source: "qrc:/app/assets/images/backgrounds/bg5.svg"
        color: style.patternColor
        opacity: style.patternOpacity
    }
}
