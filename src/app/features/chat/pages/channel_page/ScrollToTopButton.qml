import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The round button back to the top of the official channel, scaling in as it appears.
RoundButton {
    id: button

    objectName: "scrollToTopButton"
    width: Theme.channelProfile.scrollButtonSize
    height: width
    padding: 0
    scale: visible ? 1 : 0
    Accessible.name: "回到顶部"
    ToolTip.visible: hovered
    ToolTip.text: "回到顶部"

    Behavior on scale {
        NumberAnimation { duration: Motion.duration(200); easing.type: Easing.OutBack }
    }

    background: Rectangle {
        radius: width / 2
        color: Theme.channelProfile.scrollButtonFill

        StateLayer {
            anchors.fill: parent
            control: button
            radius: parent.radius
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        AppIcon {
            anchors.centerIn: parent
            width: Theme.channelProfile.scrollButtonSize / 2
            height: width
            rotation: 180
            glyph: "keyboard_arrow_down"
            color: Theme.channelProfile.onScrollButton
        }
    }
}
