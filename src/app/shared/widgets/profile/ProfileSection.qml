import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A rounded card of a profile screen stacking its rows, with hairlines indented from the left
// between the rows shown; placed a page margin in from both sides. A row the screen leaves out
// is given as a placeholder of no height (or hidden) and the section drops it.
Item {
    id: root

    property color backgroundColor: Theme.profile.sectionFill
    property color dividerColor: Theme.profile.sectionDivider
    default property alias rows: column.rows
    readonly property alias shownRows: column.shownRows

    implicitHeight: card.height
    implicitWidth: column.implicitWidth + 2 * Theme.spacing.lg

    Rectangle {
        id: card

        objectName: "profileSectionCard"
        x: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        height: column.implicitHeight
        radius: Theme.profile.sectionRadius
        color: root.backgroundColor
        clip: true

        DividedColumn {
            id: column

            width: parent.width
            dividerColor: root.dividerColor
            dividerIndent: Theme.spacing.lg
        }
    }
}
