import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A rounded button of the background sheet: an accent icon beside its label.
AbstractButton {
    id: button

    property string glyph

    implicitHeight: Theme.spacing.xxl + Theme.spacing.md
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.radius.md
        color: Theme.appearance.optionFill

        StateLayer {
            anchors.fill: parent
            control: button
            radius: parent.radius
        }
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.lg + Theme.spacing.xs
                height: width
                glyph: button.glyph
                color: Theme.appearance.accent
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: Theme.colors.textPrimary
                font: Theme.bodyMedium.font
            }
        }
    }
}
