import QtQuick
import Lanmere.Core
import Lanmere.Settings

// "短信修改登录密码": the code by text message and the new password twice. While the change is
// sent, neither button answers.
SecurityDialog {
    id: dialog

    required property PasswordChangeForm change
    readonly property bool submitting: change.submitting

    form: change
    objectName: "passwordChangeDialog"
    title: "短信修改登录密码"
    // Nothing closes it while the change is sent.
    dismissible: !dialog.submitting
    buttons: [{ text: "取消", role: "reject", name: "passwordCancel", enabled: !dialog.submitting },
              { text: dialog.submitting ? "提交中..." : "确认修改", role: "accept", name: "passwordConfirm",
                enabled: !dialog.submitting }]
    onChosen: index => index === 0 ? dialog.change.cancel() : dialog.change.submit()
    onOpened: codeRow.field.forceActiveFocus()

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        CodeRow {
            id: codeRow

            form: dialog.form
            fieldName: "passwordCodeField"
            label: "验证码"
            placeholderText: "输入短信验证码"
            field.text: dialog.change.code
            onEdited: code => dialog.change.code = code
        }
        SecretField {
            objectName: "newPasswordField"
            label: "新密码"
            placeholderText: "至少6位"
            text: dialog.change.password
            onTextEdited: dialog.change.password = text
        }
        SecretField {
            objectName: "newPasswordConfirmField"
            label: "确认新密码"
            placeholderText: "再次输入新密码"
            text: dialog.change.confirmation
            onTextEdited: dialog.change.confirmation = text
            onAccepted: dialog.change.submit()
        }
    }
}
