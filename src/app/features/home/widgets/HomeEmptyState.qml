import QtQuick
import app

// The content area's placeholder: a looping animation, a title and a hint.
Rectangle {
    id: root

    // {animation, title, hint}
    required property var state

    color: HomePalette.placeholder(Theme.dark)

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        spacing: 0

        VisibleLottie {
            objectName: "emptyAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            asset: root.state.animation
        }

        Item { width: 1; height: 20 }

        AppText {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.state.title
            color: HomePalette.placeholderTitle(Theme.dark)
            font.pixelSize: 16
            font.weight: Font.Medium
        }

        Item { width: 1; height: 8 }

        AppText {
            objectName: "emptyHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.state.hint
            color: HomePalette.placeholderHint(Theme.dark)
            font.pixelSize: 13
        }
    }
}
