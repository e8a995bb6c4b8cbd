import QtQuick
import Lanmere.Core
import Lanmere.Settings

// The last confirmation of the account's deletion: the word DELETE and a code by text message.
SecurityDialog {
    id: dialog

    required property AccountDeletionForm deletion

    form: deletion
    objectName: "deleteAccountDialog"
    title: "确认删除"
    message: "请输入 \"DELETE\" 和短信验证码确认删除账号"
    buttons: [{ text: "取消", role: "reject", name: "deleteCancel" },
              { text: "删除账号", role: "destructive", name: "deleteConfirm" }]
    onChosen: index => index === 0 ? dialog.deletion.cancel() : dialog.deletion.submit()
    onOpened: wordField.forceActiveFocus()

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        SecretField {
            id: wordField

            objectName: "deleteWordField"
            shown: true
            label: "DELETE"
            placeholderText: "输入 DELETE"
            text: dialog.deletion.confirmWord
            onTextEdited: dialog.deletion.confirmWord = text
        }
        CodeRow {
            form: dialog.form
            fieldName: "deleteCodeField"
            label: "验证码"
            placeholderText: "短信验证码"
            field.text: dialog.deletion.code
            onEdited: code => dialog.deletion.code = code
        }
    }
}
