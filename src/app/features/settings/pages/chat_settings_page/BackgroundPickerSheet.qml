import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The chat wallpapers: twenty-four gradients and, through a dialog, eight plain colours;
// every choice applies at once and the sheet stays open. Its body is made anew at each
// opening, so the mark is taken again from what is in force.
AppBottomSheet {
    id: sheet

    objectName: "backgroundPicker"
    heightFraction: Theme.appearance.backgroundSheetFraction

    Loader {
        id: body

        anchors.fill: parent
        active: sheet.visible
        sourceComponent: Component {
            BackgroundPickerBody {}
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
