import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One section of the editor: an optional heading over a rounded card holding its rows.
Column {
    id: card

    property string title
    default property alias rows: body.data

    spacing: Theme.spacing.xs

    SettingsSectionHeader {
        visible: text.length > 0
        leftPadding: Theme.spacing.xs
        text: card.title
    }
    Rectangle {
        width: card.width
        height: body.childrenRect.height
        radius: Theme.groups.cardRadius
        color: Theme.groups.cardFill

        Item {
            id: body

            width: parent.width
            height: childrenRect.height
        }
    }
}
