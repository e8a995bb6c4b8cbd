import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One button of the publish toolbar: its icon above its label, the whole padded box taking
// taps. Disabled, it is drawn faint at half opacity and takes none; active, it is in the accent
// colour.
AbstractButton {
    id: button

    property string glyph
    property string label
    property bool isDark: Theme.dark
    property bool isDisabled: false
    property bool isActive: false

    readonly property color tint: button.isDisabled ? Theme.momentPages.faint
                                                    : button.isActive ? Theme.momentPages.accent : Theme.momentPages.secondary

    enabled: !button.isDisabled
    opacity: button.isDisabled ? 0.5 : 1
    padding: Theme.spacing.sm
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: button.label

    background: StateLayer {
        control: button
        radius: Theme.radius.md
    }
    contentItem: Column {
        spacing: Theme.spacing.xxs

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.momentPages.toolIcon
            height: width
            glyph: button.glyph
            color: button.tint
        }
        AppText {
            objectName: "publishToolLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.label
            font: Theme.momentPages.toolLabel.font
            color: button.tint
        }
    }
}
