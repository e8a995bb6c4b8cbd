import QtQuick
import Lanmere.Core
import Lanmere.Settings

// The app-lock passcode: set or change it; with the lock on, remove it too.
SecurityDialog {
    id: dialog

    required property PasscodeForm passcode

    form: passcode
    objectName: "passcodeDialog"
    title: passcode.title
    buttons: passcode.removable
             ? [{ text: "取消", role: "reject", name: "passcodeCancel" },
                { text: "移除密码", role: "destructive", name: "passcodeRemove" },
                { text: "确定", role: "accept", name: "passcodeConfirm" }]
             : [{ text: "取消", role: "reject", name: "passcodeCancel" },
                { text: "确定", role: "accept", name: "passcodeConfirm" }]
    onChosen: index => {
        const name = dialog.button(index).name
        if (name === "passcodeCancel")
            dialog.passcode.cancel()
        else if (name === "passcodeRemove")
            dialog.passcode.remove()
        else
            dialog.passcode.submit()
    }
    onOpened: passcodeField.forceActiveFocus()

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        SecretField {
            id: passcodeField

            objectName: "passcodeField"
            label: "密码"
            placeholderText: "输入6位数字密码"
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData
            text: dialog.passcode.passcode
            onTextEdited: dialog.passcode.passcode = text
        }
        SecretField {
            objectName: "passcodeConfirmField"
            label: "确认密码"
            placeholderText: "再次输入密码"
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData
            text: dialog.passcode.confirmation
            onTextEdited: dialog.passcode.confirmation = text
            onAccepted: dialog.passcode.submit()
        }
    }
}
