import QtQuick
import Lanmere.Core

// The thin line between the rows of a paying page's card.
Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Theme.colors.separator
}
