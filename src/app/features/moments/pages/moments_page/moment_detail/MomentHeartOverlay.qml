import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The like gesture's heart over the detail body, played once without taking a touch: it
// springs to size and fades out over its last fifth.
Item {
    id: overlay

    required property MomentDetailViewModel model
    property real progress: 0
    property real t: overlay.model.heartEased(overlay.progress)

    visible: overlay.model.heartShown
    enabled: false
    onVisibleChanged: {
        if (overlay.visible)
            play.restart()
    }

    VisibleLottie {
        objectName: "momentHeartLottie"
        anchors.centerIn: parent
        width: Theme.momentPages.heartSize
        height: Theme.momentPages.heartSize
        asset: "assets/emoji/lottie/heart_eyes.json"
        repeat: false
        fallbackText: "😍"
        scale: overlay.model.heartScale(overlay.t)
        opacity: overlay.model.heartOpacity(overlay.t)
    }

    NumberAnimation {
        id: play

        target: overlay
        property: "progress"
        from: 0
        to: 1
        duration: Motion.duration(600)
        onFinished: overlay.model.heartFinished()
    }
}
