import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import app

// "新设备登录验证": the SMS code for a device-lock challenge. Enter verifies, Esc cancels
// (not while a verification is under way); a click beside it does nothing.
Dialog {
    id: dialog

    // Null once the challenge has ended, while the dialog is going.
    property DeviceLockViewModel challenge

    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 48 : 400)
    modal: true
    padding: 24
    topPadding: 12
    title: "新设备登录验证"
    closePolicy: Popup.NoAutoClose
    onOpened: codeField.forceActiveFocus()
    // The code lives only as long as its challenge.
    onClosed: codeField.clear()

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.dialogRadius
        border.width: 1
        border.color: Theme.colors.outline
    }

    Overlay.modal: Rectangle {
        color: Theme.colors.scrim
    }

    header: AppText {
        text: dialog.title
        color: Theme.onSurface
        font: Theme.titleLarge.font
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    Column {
        width: dialog.availableWidth
        spacing: 12

        Keys.onEscapePressed: dialog.challenge?.cancel()

        AppText {
            width: parent.width
            text: "请输入短信验证码完成设备验证"
            wrapMode: Text.Wrap
            color: Theme.onSurface
        }

        AuthTextField {
            id: codeField

            objectName: "deviceLockCode"
            width: parent.width
            leftPadding: 16
            placeholderText: "6位验证码"
            maximumLength: 6
            inputMethodHints: Qt.ImhDigitsOnly
            onAccepted: dialog.challenge?.verify(text)
            Keys.onEscapePressed: dialog.challenge?.cancel()
        }

        AppText {
            // Empty, it keeps one line's room: the dialog does not grow when a message comes.
            id: lockError
            objectName: "deviceLockError"
            width: parent.width
            height: Math.max(implicitHeight, lockErrorLine.implicitHeight)
            text: dialog.challenge?.error ?? ""
            wrapMode: Text.Wrap
            color: Theme.error
            font: Theme.labelSmall.font

            // The room of one line of the message's script.
            AppText {
                id: lockErrorLine
                visible: false
                text: "中"
                font: lockError.font
            }
        }
    }

    footer: RowLayout {
        spacing: 8

        Item {
            Layout.fillWidth: true
        }

        AppTextButton {
            objectName: "deviceLockCancel"
            Layout.bottomMargin: 16
            enabled: !(dialog.challenge?.busy ?? true)
            text: "取消"
            onClicked: dialog.challenge?.cancel()
        }

        AppTextButton {
            id: verifyButton

            objectName: "deviceLockVerify"
            Layout.bottomMargin: 16
            Layout.rightMargin: 16
            enabled: !(dialog.challenge?.busy ?? true)
            text: (dialog.challenge?.busy ?? false) ? "" : "验证"
            onClicked: dialog.challenge?.verify(codeField.text)

            AppSpinner {
                objectName: "deviceLockSpinner"
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: dialog.challenge?.busy ?? false
            }
        }
    }
}
