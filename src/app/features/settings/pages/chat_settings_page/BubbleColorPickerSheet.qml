import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The bubble colour presets; every tap applies at once and the sheet stays open. Its body is
// made anew at each opening, so the mark is taken again from what is in force.
AppBottomSheet {
    id: sheet

    objectName: "bubbleColorPicker"
    heightFraction: Theme.appearance.bubbleSheetFraction

    Loader {
        id: body

        anchors.fill: parent
        active: sheet.visible
        sourceComponent: Component {
            BubbleColorPickerBody {}
        }
    }
    Connections {
        function onDone() {
            sheet.close()
        }

        target: body.item
        ignoreUnknownSignals: true
    }
}
