import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The official channel's mark: a rounded square in the accent gradient with a white megaphone.
Rectangle {
    id: tile

    property real size: Theme.channelProfile.headerIconSize

    width: tile.size
    height: tile.size
    radius: Theme.channelProfile.headerIconRadius * tile.size / Theme.channelProfile.headerIconSize
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: Theme.channelProfile.gradientStart
        }
        GradientStop {
            position: 1
            color: Theme.channelProfile.gradientEnd
        }
    }

    AppIcon {
        anchors.centerIn: parent
        width: tile.size / 2
        height: width
        glyph: "campaign"
        color: Theme.channelProfile.onGradient
    }
}
