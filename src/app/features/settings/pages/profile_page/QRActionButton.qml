import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A large button on the QR code page's gradient: a white icon and label on frosted glass.
AbstractButton {
    id: button

    property string glyph

    implicitHeight: label.implicitHeight + 2 * (Theme.spacing.md + Theme.spacing.xxs)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.ownProfile.qrButtonRadius
        color: Theme.ownProfile.qrGlass
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? Theme.ownProfile.qrOnGradient : Theme.ownProfile.qrGlassBorder
    }
    contentItem: Item { // qmllint disable deferred-property-id
        Row {
            id: label

            anchors.centerIn: parent
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xl - Theme.spacing.xs
                height: width
                glyph: button.glyph
                color: Theme.ownProfile.qrOnGradient
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: Theme.ownProfile.qrButton.font
                color: Theme.ownProfile.qrButton.color
            }
        }
    }
}
