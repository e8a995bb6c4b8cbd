import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One choice of the red packet's type: filled in the accent with white text when selected,
// grey otherwise.
AbstractButton {
    id: pill

    required property color accent
    property bool selected: false

    implicitWidth: contentItem.implicitWidth + 2 * Theme.spacing.md
    implicitHeight: contentItem.implicitHeight + Theme.spacing.sm
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    checkable: false
    Accessible.name: text
    Accessible.role: Accessible.RadioButton
    Accessible.checked: selected
    Keys.onSpacePressed: clicked()

    contentItem: AppText {
        text: pill.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: pill.selected ? Theme.wallet.onAccent : Theme.wallet.idlePillText
        font: Theme.labelMedium.font
    }

    background: Rectangle {
        radius: height / 2
        color: pill.selected ? pill.accent : Theme.wallet.idlePill

        StateLayer {
            anchors.fill: parent
            control: pill
            tint: pill.selected ? Theme.wallet.onAccent : pill.accent
            radius: parent.radius
        }
    }
}
