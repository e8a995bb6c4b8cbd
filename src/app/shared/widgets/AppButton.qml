import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A labelled button in one of three weights: "filled" (accent fill), "tonal" (a light accent
// fill) or "outlined"; an optional leading icon. Enter activates it too; disabled, it fades.
Button {
    id: button

    property string kind: "filled"
    property string glyph
    // The filled weight's fill.
    property color fill: Theme.accent
    readonly property color foreground: kind === "filled" ? Theme.onPrimary : Theme.accent

    implicitHeight: 36
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: Theme.spacing.md + (glyph.length > 0 ? Theme.spacing.xxs : Theme.spacing.xs)
    rightPadding: Theme.spacing.lg
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight
        opacity: button.enabled ? 1 : 0.45

        Row {
            id: label

            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                visible: button.glyph.length > 0
                glyph: button.glyph
                color: button.foreground
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: button.foreground
                font: Theme.labelLarge.font
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        radius: height / 2
        color: button.kind === "filled" ? button.fill : button.kind === "tonal" ? Theme.colors.accentSoft : "transparent"
        border.width: button.kind === "outlined" ? 1 : 0
        border.color: Theme.colors.outlineStrong
        opacity: button.enabled ? 1 : 0.45

        StateLayer {
            anchors.fill: parent
            control: button
            tint: button.foreground
            radius: parent.radius
        }
    }
}
