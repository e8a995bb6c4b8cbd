import QtQuick
import QtQuick.Controls
import Lanmere.Core

// The player's thin white seek bar: the played part white, the rest a translucent track, a
// small white thumb. While it is dragged the player's positions do not move it.
Slider {
    id: bar

    property real shownValue: 0
    // The played part and the thumb, and the rest of the track.
    property color fill: Theme.messageMedia.onVideo
    property color track: Theme.messageMedia.onVideoTrack

    signal dragStarted()
    signal dragMoved(real value)
    signal dragEnded(real value)

    from: 0
    padding: 0
    implicitHeight: 24
    Accessible.name: "进度"

    Binding on value {
        value: bar.shownValue
        when: !bar.pressed
        restoreMode: Binding.RestoreNone
    }
    onPressedChanged: pressed ? bar.dragStarted() : bar.dragEnded(bar.value)
    onMoved: bar.dragMoved(bar.value)

    background: Rectangle {
        x: bar.leftPadding
        y: bar.topPadding + (bar.availableHeight - height) / 2
        width: bar.availableWidth
        height: 2
        radius: 1
        color: bar.track

        Rectangle {
            width: bar.visualPosition * parent.width
            height: parent.height
            radius: 1
            color: bar.fill
        }
    }

    handle: Rectangle {
        x: bar.leftPadding + bar.visualPosition * (bar.availableWidth - width)
        y: bar.topPadding + (bar.availableHeight - height) / 2
        width: 12
        height: 12
        radius: 6
        color: bar.fill
    }
}
