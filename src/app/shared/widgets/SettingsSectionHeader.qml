import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The heading over a group of settings rows, in the secondary text colour.
AppText {
    width: parent ? parent.width : implicitWidth
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    topPadding: Theme.spacing.lg
    bottomPadding: Theme.spacing.xs
    color: Theme.colors.textSecondary
    font: Theme.labelSmall.font
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
