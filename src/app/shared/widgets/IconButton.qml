import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A round icon button with a hover state. `tip` is its tooltip and its accessible name;
// `tipShown` false keeps the tooltip away (while something the button opened stands over it).
ToolButton {
    id: button

    property string tip
    property bool tipShown: true

    implicitWidth: 36
    implicitHeight: 36
    display: AbstractButton.IconOnly
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    icon.width: 20
    icon.height: 20
    icon.color: Theme.onSurface

    Accessible.name: tip

    background: StateLayer {
        control: button
        radius: width / 2
    }

    AppToolTip {
        objectName: "iconButtonTip"
        visible: button.tipShown && button.hovered && button.tip.length > 0
        text: button.tip
    }
}
