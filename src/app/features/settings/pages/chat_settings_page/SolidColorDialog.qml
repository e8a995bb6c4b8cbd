pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The plain wallpaper colours as round swatches; a tap picks one and closes the dialog only.
AppDialog {
    id: dialog

    property list<color> colors

    signal picked(int index)

    objectName: "solidColorDialog"

    Flow {
        width: Math.min(implicitWidthHint, dialog.availableWidth)
        spacing: Theme.appearance.swatchSpacing

        readonly property real implicitWidthHint: 4 * Theme.appearance.solidSwatchSize + 3 * spacing

        Repeater {
            model: dialog.colors

            SwatchButton {
                required property color modelData
                required property int index

                objectName: "solidColor_" + index
                size: Theme.appearance.solidSwatchSize
                colors: [modelData]
                outlined: true
                Accessible.role: Accessible.Button
                Accessible.name: dialog.title + " " + (index + 1)
                onClicked: {
                    dialog.picked(index)
                    dialog.close()
                }
            }
        }
    }
}
