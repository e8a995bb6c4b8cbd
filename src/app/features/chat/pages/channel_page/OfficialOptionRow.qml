import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The look of a row of a card's options: the icon and the label, dimmed while disabled.
Item {
    id: option

    property string glyph
    property string label

    implicitHeight: labelText.implicitHeight + 2 * Theme.spacing.md
    opacity: enabled ? 1 : Theme.channelProfile.disabledOpacity

    AppIcon {
        id: icon

        x: Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.profile.cellIconSize
        height: width
        glyph: option.glyph
        color: Theme.colors.textPrimary
    }
    AppText {
        id: labelText

        x: icon.x + icon.width + Theme.spacing.lg
        anchors.verticalCenter: parent.verticalCenter
        text: option.label
        font: Theme.bodyLarge.font
        color: Theme.colors.textPrimary
    }
}
