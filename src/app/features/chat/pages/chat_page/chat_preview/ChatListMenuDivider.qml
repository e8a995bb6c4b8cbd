import QtQuick
import Lanmere.Core

// The thin line between two entries of the preview's menu.
Rectangle {
    id: divider

    required property colorRoles colors

    height: 0.5
    color: divider.colors.outline
}
