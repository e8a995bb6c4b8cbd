import QtQuick
import Lanmere.Core

// Hands a sheet's view model its first-frame hook once the window has drawn the sheet.
Item {
    id: hook

    property ViewModel viewModel
    property bool fired: false

    Connections {
        function onFrameSwapped() {
            if (hook.fired || !hook.viewModel)
                return
            hook.fired = true
            hook.viewModel.firstFrameShown()
        }

        target: hook.Window.window
        enabled: !hook.fired
    }
}
