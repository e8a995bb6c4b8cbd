import QtQuick
import Lanmere.Core

// The light card every block of the meeting page sits on, its content in a column.
Rectangle {
    id: card

    property bool narrow: false
    readonly property real padding: narrow ? Theme.meeting.narrowCardPadding : Theme.meeting.cardPadding
    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * padding
    radius: narrow ? Theme.meeting.narrowCardRadius : Theme.meeting.cardRadius
    color: Theme.meeting.card
    border.color: Theme.meeting.cardBorder
    border.width: 1

    Column {
        id: column

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Theme.spacing.md
    }
}
