import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The amount keypad of the paying pages: "取消", the title and "确定" over the entry with its
// cursor, then the keypad. Only "确定" changes the page's amount; "取消", a click beside the
// sheet or Esc discard the entry.
AppBottomSheet {
    id: sheet

    required property AmountKeypad keypad
    property color accent: Theme.wallet.transferAccent

    objectName: "amountSheet"
    maxWidth: 480
    radius: Theme.wallet.sheetRadius

    onClosed: sheet.keypad.cancel()

    Connections {
        function onOpenedChanged() {
            if (sheet.keypad.opened)
                sheet.open()
            else
                sheet.close()
        }

        target: sheet.keypad
    }

    Column {
        width: parent.width
        padding: Theme.spacing.lg
        topPadding: 0
        spacing: Theme.spacing.lg

        Item {
            width: parent.width - 2 * parent.padding
            height: cancelButton.implicitHeight

            AppTextButton {
                id: cancelButton

                objectName: "amountCancelButton"
                text: "取消"
                onClicked: sheet.keypad.cancel()
            }
            AppText {
                anchors.centerIn: parent
                text: sheet.keypad.title
                color: Theme.colors.textPrimary
                font: Theme.titleMedium.font
            }
            AppTextButton {
                objectName: "amountConfirmButton"
                anchors.right: parent.right
                text: "确定"
                foreground: sheet.accent
                onClicked: sheet.keypad.confirm()
            }
        }
        Row {
            objectName: "amountEntry"
            anchors.horizontalCenter: parent.horizontalCenter
            height: entryText.implicitHeight
            spacing: Theme.spacing.xs

            AppText {
                anchors.baseline: entryText.baseline
                text: "¥"
                color: sheet.accent
                font.pixelSize: Theme.wallet.amountSymbolSize
                font.weight: Font.Bold
            }
            AppText {
                id: entryText

                objectName: "amountEntryText"
                text: sheet.keypad.entry !== "" ? sheet.keypad.entry : "0.00"
                color: sheet.keypad.entry !== "" ? Theme.colors.textPrimary : Theme.wallet.faint
                font.pixelSize: Theme.wallet.amountSize
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "amountCursor"
                anchors.verticalCenter: entryText.verticalCenter
                width: Theme.wallet.amountCursorWidth
                height: entryText.height * 0.7
                color: sheet.accent
            }
        }
        WalletKeypad {
            objectName: "amountKeypad"
            width: parent.width - 2 * parent.padding
            cornerKey: "."
            accent: sheet.accent
            onKeyPressed: key => sheet.keypad.press(key)
        }
    }
}
