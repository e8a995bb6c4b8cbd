import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The title above one section of search results.
Item {
    id: header

    property alias text: label.text

    implicitWidth: label.implicitWidth + 32
    implicitHeight: label.implicitHeight + 24

    AppText {
        id: label
        x: 16
        y: 16
        width: header.width - 32
        color: Theme.colors.textSecondary
        font.pixelSize: Theme.labelSmall.size
        font.weight: Font.Medium
        elide: Text.ElideRight
    }
}
