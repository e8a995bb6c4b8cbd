import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A paying page's full-width button in its accent (grey while off); while `busy` a small
// white spinner stands in for its icon and label.
Button {
    id: button

    required property color accent
    property string glyph
    property bool busy: false

    implicitHeight: Theme.wallet.buttonHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            visible: !button.busy
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                glyph: button.glyph
                color: Theme.wallet.onAccent
            }
            AppText {
                objectName: "payButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: Theme.wallet.onAccent
                font: Theme.raisedButtonText.font
            }
        }
        AppSpinner {
            objectName: "payButtonSpinner"
            anchors.centerIn: parent
            width: 20
            height: 20
            visible: button.busy
            color: Theme.wallet.onAccent
        }
    }

    background: Rectangle {
        radius: button.height / 2
        color: button.enabled || button.busy ? button.accent : Theme.wallet.disabledButton

        StateLayer {
            anchors.fill: parent
            control: button
            tint: Theme.wallet.onAccent
            radius: parent.radius
        }
    }
}
