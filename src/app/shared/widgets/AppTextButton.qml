import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A flat text button with hover, pressed and keyboard-focus states; Enter activates it too.
Button {
    id: button

    property color foreground: Theme.textButtonForeground

    flat: true
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.textButtonPaddingHorizontal
    rightPadding: Theme.textButtonPaddingHorizontal
    topPadding: Theme.textButtonPaddingVertical
    bottomPadding: Theme.textButtonPaddingVertical
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: AppText {
        text: button.text
        color: button.foreground
        font: Theme.textButtonText.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: StateLayer {
        implicitWidth: 64
        implicitHeight: 36
        control: button
        tint: button.foreground
    }
}
