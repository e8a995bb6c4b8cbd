import QtQuick
import Lanmere.Kit
import Lanmere.Settings

// A dialog of the privacy page that follows its form: shown while the form is open; its
// buttons only ask, and the form decides whether it closes (an invalid entry keeps it open).
AppDialog {
    id: dialog

    required property SecurityDialogForm form

    closeOnChoice: false
    onRejected: dialog.form.cancel()

    Connections {
        function onOpenChanged() {
            if (dialog.form.open)
                dialog.open()
            else
                dialog.close()
        }

        target: dialog.form
    }
}
