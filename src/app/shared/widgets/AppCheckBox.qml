import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A square check box in the accent colour. It shows `checked` as its owner gives it and only
// reports a click (checkRequested), so a model stays the one place the state lives. Its accessible
// name is `text`, which it does not draw.
CheckBox {
    id: box

    signal checkRequested(bool checked)

    checkable: false
    padding: Theme.spacing.xs
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    onClicked: box.checkRequested(!box.checked)

    contentItem: Item {}

    indicator: Rectangle {
        x: box.leftPadding
        y: (box.height - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: Theme.radius.xs
        color: box.checked ? Theme.accent : "transparent"
        border.width: box.checked ? 0 : 1.5
        border.color: box.visualFocus ? Theme.accent : Theme.colors.outlineStrong

        AppIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            visible: box.checked
            glyph: "check"
            color: Theme.onPrimary
        }
    }
}
