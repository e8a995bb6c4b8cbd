pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core

// The voice bubble's wave: twenty bars of fixed heights, the played ones in the accent colour,
// the played ones rippling while the message plays.
Item {
    id: wave

    property var heights: []
    property int playedBars: 0
    property bool playing: false
    property color activeColor
    property color inactiveColor
    property real phase

    implicitWidth: Theme.messageMedia.waveWidth
    implicitHeight: Theme.messageMedia.waveHeight

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: Theme.messageMedia.rippleDuration
        loops: Animation.Infinite
        running: wave.playing && Motion.enabled
        onRunningChanged: if (!running) wave.phase = 0
    }

    Repeater {
        model: wave.heights.length

        Rectangle {
            id: bar

            required property int index
            readonly property bool played: index < wave.playedBars
            // A played bar swings between 40 % and 100 % of its height while the message plays.
            readonly property real swing: wave.playing && played ? 0.7 + 0.3 * Math.sin(0.3 * index + wave.phase * 2 * Math.PI) : 1

            objectName: "waveBar"
            width: Theme.messageMedia.waveBar
            height: wave.heights[index] * wave.height * swing
            radius: width / 2
            x: index * ((wave.width - 60) / 19 + 3)
            y: (wave.height - height) / 2
            color: played ? wave.activeColor : wave.inactiveColor
        }
    }
}
