import QtQuick
import Lanmere.Core
import Lanmere.Settings

// Turning two-step verification on: its password twice and an optional hint.
SecurityDialog {
    id: dialog

    required property TwoStepForm twoStep

    form: twoStep
    objectName: "twoStepDialog"
    title: "设置两步验证密码"
    buttons: [{ text: "取消", role: "reject", name: "twoStepCancel" },
              { text: "确定", role: "accept", name: "twoStepConfirm" }]
    onChosen: index => index === 0 ? dialog.twoStep.cancel() : dialog.twoStep.submit()
    onOpened: passwordField.forceActiveFocus()

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        SecretField {
            id: passwordField

            objectName: "twoStepPasswordField"
            label: "密码"
            placeholderText: "输入两步验证密码"
            text: dialog.twoStep.password
            onTextEdited: dialog.twoStep.password = text
        }
        SecretField {
            objectName: "twoStepConfirmField"
            label: "确认密码"
            placeholderText: "再次输入密码"
            text: dialog.twoStep.confirmation
            onTextEdited: dialog.twoStep.confirmation = text
        }
        SecretField {
            objectName: "twoStepHintField"
            shown: true
            label: "密码提示（可选）"
            placeholderText: "帮助你记住密码"
            text: dialog.twoStep.hint
            onTextEdited: dialog.twoStep.hint = text
            onAccepted: dialog.twoStep.submit()
        }
    }
}
