import QtQuick
import Qt.labs.lottieqt
import Lanmere.Core
import Lanmere.Kit

// An emoji animation that plays only while at least a tenth of it shows, fitted into its
// box; its fallback text shows when the file cannot be loaded.
Item {
    id: root

    // An asset path of the animated emoji table ("assets/emoji/lottie/…").
    property string asset
    // Without an asset: a checked animation file of the client's own cache (a file URL).
    property url file
    property bool repeat: true
    // Only its first frame, as a picture of the emoji: it never plays.
    property bool still: false
    property string fallbackText: "🙂"
    property real fallbackPixelSize: 0.6 * width
    readonly property alias visibilityKey: decisions.visibilityKey
    readonly property alias playing: decisions.playing
    readonly property bool failed: !decisions.hasSource || animation.status === LottieAnimation.Error

    implicitWidth: 48
    implicitHeight: 48

    VisibleLottieState {
        id: decisions
        asset: root.asset
        file: root.file
        loaded: decisions.hasSource && animation.status === LottieAnimation.Ready
        visibleFraction: tracker.visibleFraction
        onPlayingChanged: root.follow()
    }

    VisibilityTracker {
        id: tracker
        target: root
    }

    // With motion off (screen tests) it keeps its first frame.
    function follow() {
        if (decisions.playing && Motion.enabled && !root.still)
            decisions.playFromLastFrame(animation);
        else
            decisions.showFirstFrame(animation);
    }

    // A single play that has ended starts again when it is made to loop (a pack's tab selected).
    onRepeatChanged: {
        if (root.repeat && decisions.playing)
            follow();
    }

    // The player takes the file's own size whatever it is given, so it is scaled to fit (and
    // painted at the shown resolution when scaled up).
    LottieAnimation {
        id: animation
        objectName: "lottieAnimation"
        readonly property real fit: width > 0 && height > 0 ? Math.min(root.width / width, root.height / height) : 1
        anchors.centerIn: parent
        scale: fit
        textureSize.width: fit > 1 ? Math.ceil(width * fit) : 0
        textureSize.height: fit > 1 ? Math.ceil(height * fit) : 0
        visible: !root.failed
        // Only animation files: an empty source would make it read this page as its file.
        source: decisions.source
        autoPlay: false
        // Playing starts on the last frame, which the player counts as a loop of its own; a
        // still one never plays.
        loops: root.repeat ? LottieAnimation.Infinite : root.still ? 1 : 2
        // Nothing is drawn until a frame is asked for: a still one shows the first frame.
        onStatusChanged: {
            if (status === LottieAnimation.Error)
                decisions.reportUnreadable();
            else if (status === LottieAnimation.Ready && !(decisions.playing && Motion.enabled && !root.still))
                decisions.showFirstFrame(animation);
        }
    }

    Text {
        objectName: "lottieFallback"
        anchors.centerIn: parent
        visible: root.failed
        text: root.fallbackText
        textFormat: Text.PlainText
        color: Theme.onSurface
        font.pixelSize: Math.max(1, root.fallbackPixelSize)
        LayoutMirroring.enabled: false
    }
}
