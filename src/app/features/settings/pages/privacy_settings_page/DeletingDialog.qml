import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The account's deletion runs: a centred spinner over the page that nothing closes.
Popup {
    id: popup

    property bool shown: false

    objectName: "deletingDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: shown
    padding: Theme.spacing.xl

    Overlay.modal: Rectangle {
        color: Theme.colors.scrim
    }
    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.dialogRadius
    }

    AppSpinner {
        objectName: "deletingSpinner"
        width: Theme.privacy.progressSize
        height: width
    }
}
