import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One button of the moment card's action row: its icon and, when given, its count after it,
// red while active.
AbstractButton {
    id: button

    property string glyph
    property string label
    property bool isActive: false
    property bool isDark: Theme.dark

    readonly property color tint: button.isActive ? Theme.momentPages.liked : Theme.momentPages.muted

    padding: Theme.spacing.xs
    leftPadding: Theme.spacing.sm
    rightPadding: Theme.spacing.sm
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    background: StateLayer {
        control: button
        radius: Theme.radius.md
    }
    contentItem: Row {
        spacing: Theme.spacing.xs

        AppIcon {
            objectName: "actionIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.momentPages.actionIcon
            height: width
            glyph: button.glyph
            color: button.tint
        }
        AppText {
            objectName: "actionLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: button.label.length > 0
            text: button.label
            font: Theme.momentPages.action.font
            color: button.tint
        }
    }
}
