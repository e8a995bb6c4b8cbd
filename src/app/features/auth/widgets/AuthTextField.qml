import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A text field of the sign-in forms: a leading icon, the hint inside, an optional trailing
// control (`trailing`), and the accent ring while focused.
TextField {
    id: field

    property string glyph
    property alias trailing: trailingSlot.data

    implicitHeight: 50
    leftPadding: 46
    rightPadding: trailingSlot.childrenRect.width > 0 ? trailingSlot.childrenRect.width + Theme.spacing.md : Theme.spacing.lg
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.onSurface
    placeholderTextColor: Theme.textFieldHint.color
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.onPrimary
    font: Theme.bodyMedium.font
    selectByMouse: true
    Accessible.name: placeholderText

    background: Rectangle {
        radius: Theme.radius.md
        color: Theme.textFieldFill
        border.width: field.activeFocus ? 1.5 : 0
        border.color: Theme.accent
    }

    AppIcon {
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        glyph: field.glyph
        color: Theme.bodySmall.color
    }

    Item {
        id: trailingSlot

        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
