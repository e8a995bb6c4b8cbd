import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A preset amount; the chosen one is tinted and outlined in the accent.
AbstractButton {
    id: chip

    property bool chosen: false

    implicitHeight: Theme.recharge.chipHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: AppText {
        text: chip.text
        color: chip.chosen ? Theme.recharge.accent : Theme.recharge.chipText
        font.weight: chip.chosen ? Font.DemiBold : Font.Normal
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: Theme.recharge.chipRadius
        color: chip.chosen ? Theme.recharge.accentTint : Theme.recharge.chip
        border.width: chip.chosen ? Theme.recharge.chipBorder : (chip.visualFocus ? 1 : 0)
        border.color: Theme.recharge.accent

        StateLayer {
            anchors.fill: parent
            control: chip
            radius: parent.radius
        }
    }
}
