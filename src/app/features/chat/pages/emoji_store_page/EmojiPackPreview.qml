import QtQuick
import Lanmere.Kit

// A pack's looping preview animation in a square of `size`, its emoji when it cannot play.
VisibleLottie {
    property real size: 40

    width: size
    height: size
    repeat: true
}
