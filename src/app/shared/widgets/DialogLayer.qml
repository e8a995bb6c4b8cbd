pragma ComponentBehavior: Bound

import QtQuick
import QtQml.Models
import Lanmere.Kit

// The root dialog host: placed once in the root view, over every screen. It shows what
// AppDialogs is asked to show (the kit's dialog, or a caller's own AppDialog component) and
// hands the answers back; a dialog leaves when AppDialogs drops it.
Item {
    id: layer

    // The screens under the layer: a dialog may blur them.
    property Item backdropSource: null

    AppDialogHost {
        id: host
    }

    Component {
        id: plainDialog

        AppDialog {}
    }

    Instantiator {
        model: host.dialogs

        delegate: QtObject {
            id: entry

            required property int dialogId
            required property string dialogTitle
            required property string dialogText
            required property var dialogButtons
            required property bool dialogDismissible
            required property url dialogComponent
            required property var dialogProperties
            property var dialog

            Component.onCompleted: {
                const own = entry.dialogComponent.toString().length > 0
                const component = own ? Qt.createComponent(entry.dialogComponent) : plainDialog
                const properties = own ? Object.assign({}, entry.dialogProperties)
                                       : { title: entry.dialogTitle, message: entry.dialogText, buttons: entry.dialogButtons }
                properties.objectName = "appDialog" + entry.dialogId
                properties.dismissible = entry.dialogDismissible
                properties.backdropSource = layer.backdropSource
                entry.dialog = component.createObject(layer, properties)
                if (!entry.dialog) {
                    console.warn("dialog", entry.dialogComponent, component.errorString())
                    host.close(entry.dialogId)
                    return
                }
                entry.dialog.chosen.connect(index => host.choose(entry.dialogId, index))
                entry.dialog.rejected.connect(() => host.dismiss(entry.dialogId))
                entry.dialog.open()
            }
            Component.onDestruction: entry.dialog?.destroy()
        }
    }
}
