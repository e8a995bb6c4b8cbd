import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The text-message code of a security dialog: the field and its send button, which reads
// "发送中..." while a request runs.
Item {
    id: row

    required property SecurityDialogForm form
    property alias field: codeField
    property alias placeholderText: codeField.placeholderText
    property alias label: codeField.label
    property alias fieldName: codeField.objectName

    signal edited(string code)

    width: parent ? parent.width : 0
    implicitHeight: codeField.implicitHeight

    SecretField {
        id: codeField

        objectName: "codeField"
        anchors.left: parent.left
        anchors.right: sendButton.left
        anchors.rightMargin: Theme.spacing.sm
        shown: true
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        onTextEdited: row.edited(text)
    }
    AppTextButton {
        id: sendButton

        objectName: "sendCodeButton"
        anchors.right: parent.right
        anchors.verticalCenter: codeField.verticalCenter
        enabled: !row.form.sending
        text: row.form.sending ? "发送中..." : "发送验证码"
        Accessible.name: text
        onClicked: row.form.sendCode()
    }
}
