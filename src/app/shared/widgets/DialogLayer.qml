pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import app

// The root dialog host: placed once in the root view, over every screen. It shows what
// AppDialogs is asked to show and hands the answers back.
Item {
    id: layer

    AppDialogHost {
        id: host
    }

    Instantiator {
        model: host.dialogs

        delegate: AppDialog {
            required property int dialogId
            required property string dialogTitle
            required property string dialogText
            required property var dialogButtons
            required property bool dialogDismissible

            objectName: "appDialog" + dialogId
            parent: layer
            title: dialogTitle
            message: dialogText
            buttons: dialogButtons
            dismissible: dialogDismissible
            onChosen: index => host.choose(dialogId, index)
            onRejected: host.dismiss(dialogId)
            Component.onCompleted: open()
        }
    }
}
