import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The modal sheet of showPayPasswordDialog over a black barrier: open while `dialog` is. Its
// close control, a click beside it or Esc close it without digits (but for the second click
// of the double click that opened it).
AppBottomSheet {
    id: sheet

    required property PayPasswordDialog dialog

    objectName: "payPasswordSheet"
    maxWidth: 440
    maxHeightFraction: 1
    radius: Theme.wallet.sheetRadius
    closePolicy: sheet.dialog.settling ? Popup.CloseOnEscape : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: Theme.colors.scrim
    }

    onClosed: {
        if (sheet.dialog.opened)
            sheet.dialog.dismiss()
    }

    Connections {
        function onOpenedChanged() {
            if (sheet.dialog.opened)
                sheet.open()
            else
                sheet.close()
        }

        target: sheet.dialog
    }

    PayPasswordInput {
        width: parent.width
        keypad: sheet.dialog.keypad
        title: sheet.dialog.title
        subtitle: sheet.dialog.subtitle
        amount: sheet.dialog.amount
        onCancel: sheet.dialog.dismiss()
    }
}
