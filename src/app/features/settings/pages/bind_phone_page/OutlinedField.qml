import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A form field of the binding page: outlined, its label inside the box above the text.
AppTextField {
    id: field

    property string label

    topPadding: Theme.spacing.xs + caption.implicitHeight + Theme.spacing.xxs
    bottomPadding: Theme.spacing.sm
    outlined: true
    fill: Theme.colors.surface
    Accessible.name: label

    AppText {
        id: caption

        x: field.leftPadding
        y: Theme.spacing.xs
        text: field.label
        font: Theme.labelSmall.font
        color: field.activeFocus ? Theme.colors.accent : Theme.colors.textSecondary
    }
}
