import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The content area's placeholder: a looping animation, a title and a hint.
Rectangle {
    id: root

    // {animation, title, hint}
    required property var state

    color: Theme.colors.background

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
            color: Qt.alpha(Theme.colors.textPrimary, 0.38)
            font: Theme.titleSmall.font
        }

        Item { width: 1; height: 8 }

        AppText {
            objectName: "emptyHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.state.hint
            color: Qt.alpha(Theme.colors.textPrimary, 0.26)
            font: Theme.labelSmall.font
        }
    }
}
