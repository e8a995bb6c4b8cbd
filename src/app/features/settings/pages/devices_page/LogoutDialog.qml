import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// Signing out, asked over a lighter barrier: a looping chick above the question and its hint,
// all centred, scaling in with a slight overshoot.
AppDialog {
    id: dialog

    property string animation
    // Under the question, centred with it.
    property string hint

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.8; to: 1; duration: Motion.duration(250); easing.type: Easing.OutBack }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(250) }
    }

    Overlay.modal: Rectangle {
        color: Theme.devices.logoutScrim
    }

    header: Column {
        topPadding: Theme.spacing.xl
        leftPadding: Theme.spacing.xl
        rightPadding: Theme.spacing.xl
        spacing: Theme.spacing.md

        VisibleLottie {
            objectName: "logoutAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.devices.logoutAnimationSize
            height: width
            asset: dialog.animation
            fallbackText: "🐣"
        }
        AppText {
            width: dialog.availableWidth
            text: dialog.title
            font: Theme.titleLarge.font
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        AppText {
            objectName: "logoutHint"
            width: dialog.availableWidth
            text: dialog.hint
            color: Theme.colors.textSecondary
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
