import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The full-width action of a form: accent background (or `fill`), white label; while `busy` it
// is disabled and shows a small white spinner instead of its label. Enter activates it too.
Button {
    id: button

    property bool busy: false
    property color fill: Theme.raisedButtonBackground

    implicitHeight: 50
    enabled: !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: AppText {
        text: button.busy ? "" : button.text
        color: Theme.onPrimary
        font: Theme.raisedButtonText.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight

        AppSpinner {
            objectName: button.objectName.length > 0 ? button.objectName + "Spinner" : ""
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: button.busy
            color: Theme.onPrimary
        }
    }

    background: Rectangle {
        radius: Theme.raisedButtonRadius
        color: button.fill
        opacity: button.enabled || button.busy ? 1 : 0.5

        StateLayer {
            anchors.fill: parent
            control: button
            tint: Theme.onPrimary
            radius: parent.radius
        }
    }
}
