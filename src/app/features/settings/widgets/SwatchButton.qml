import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A round colour choice: one colour fills it, two run corner to corner. A chosen one wears a
// ring and a white check.
AbstractButton {
    id: swatch

    property list<color> colors
    property bool selected: false
    property bool outlined: false
    property real size: Theme.appearance.swatchSize

    implicitWidth: size
    implicitHeight: size
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Item {
        RoundedGradientBox {
            anchors.fill: parent
            radius: width / 2
            colors: swatch.colors.length > 1 ? swatch.colors : [swatch.colors[0] ?? "transparent", swatch.colors[0] ?? "transparent"]
            borderColor: swatch.outlined ? Theme.appearance.swatchOutline : "transparent"
            borderWidth: swatch.outlined ? 1 : 0
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -Theme.appearance.swatchRingWidth - 1
            radius: width / 2
            color: "transparent"
            visible: swatch.selected || swatch.visualFocus
            border.width: Theme.appearance.swatchRingWidth
            border.color: swatch.selected ? Theme.appearance.selectionRing : Theme.accent
        }
    }
    contentItem: Item {
        AppIcon {
            objectName: "swatchCheck"
            anchors.centerIn: parent
            width: swatch.size / 2
            height: width
            visible: swatch.selected
            glyph: "check"
            color: Theme.appearance.onAccent
        }
    }
}
