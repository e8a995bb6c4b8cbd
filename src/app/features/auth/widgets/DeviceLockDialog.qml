import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// "新设备登录验证": the SMS code for a device-lock challenge. Enter verifies, Esc cancels
// (not while a verification is under way); a click beside it does nothing. The challenge
// closes it when it ends.
AppDialog {
    id: dialog

    // Null once the challenge has ended, while the dialog is going.
    property DeviceLockViewModel challenge
    readonly property bool submitting: challenge?.busy ?? true

    width: Math.min(400, parent ? parent.width - 2 * Theme.spacing.xl : 400)
    topPadding: Theme.spacing.md
    title: "新设备登录验证"
    message: "请输入短信验证码完成设备验证"
    dismissible: false
    closeOnChoice: false
    buttons: [
        { text: "取消", role: "reject", name: "deviceLockCancel", enabled: !dialog.submitting },
        { text: "验证", role: "accept", name: "deviceLockVerify", busy: challenge?.busy ?? false,
          enabled: !dialog.submitting }
    ]
    onChosen: index => index === 0 ? dialog.challenge?.cancel() : dialog.challenge?.verify(codeField.text)
    onOpened: codeField.forceActiveFocus()
    // The code lives only as long as its challenge.
    onClosed: codeField.clear()

    Column {
        width: parent.width
        spacing: Theme.spacing.md

        Keys.onEscapePressed: dialog.challenge?.cancel()

        AuthTextField {
            id: codeField

            objectName: "deviceLockCode"
            width: parent.width
            leftPadding: Theme.spacing.lg
            placeholderText: "6位验证码"
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly
            onAccepted: dialog.challenge?.verify(text)
            Keys.onEscapePressed: dialog.challenge?.cancel()
        }

        AuthMessageLine {
            labelName: "deviceLockError"
            width: parent.width
            keepsOneLine: true
            padding: 0
            horizontalAlignment: Text.AlignLeft
            text: dialog.challenge?.error ?? ""
            font: Theme.labelSmall.font
        }
    }
}
