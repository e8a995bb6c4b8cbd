import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// An answer to a request: filled in the accent colour (primary) or outlined. Always enabled.
Button {
    id: button

    property bool primary: false

    implicitWidth: Math.max(Theme.contacts.answerMinWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.contacts.answerHeight
    topPadding: 0
    bottomPadding: 0
    leftPadding: Theme.spacing.md
    rightPadding: Theme.spacing.md
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: AppText {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: button.text
        font: Theme.labelMedium.font
        color: button.primary ? Theme.colors.onAccent : Theme.contacts.secondaryButtonText
    }
    background: Rectangle {
        radius: Theme.contacts.answerRadius
        color: button.primary ? Theme.colors.accent : "transparent"
        border.width: button.primary ? 0 : 1
        border.color: Theme.contacts.cardBorder

        StateLayer {
            control: button
            radius: parent.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: button.visualFocus ? 2 : 0
            border.color: Theme.colors.accent
        }
    }
}
