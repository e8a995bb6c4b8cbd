import QtQuick
import Lanmere.Core

// The thin line between the rows of a card; `inset` keeps it clear of the rows' leading gap.
Rectangle {
    property real inset: 0

    x: inset
    width: parent ? parent.width - inset : 0
    height: 1
    color: Theme.colors.separator
}
