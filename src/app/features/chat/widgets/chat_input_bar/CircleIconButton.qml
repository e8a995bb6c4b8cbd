import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A 44 px round button of the composer's bar holding a 24 px icon, turned by `iconRotation`
// degrees.
IconButton {
    id: button

    property string glyph
    property real iconRotation: 0

    implicitWidth: 44
    implicitHeight: 44
    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            width: 24
            height: 24
            glyph: button.glyph
            rotation: button.iconRotation
            color: Theme.colors.textSecondary
        }
    }
}
