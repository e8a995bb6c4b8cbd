import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// Resetting a forgotten password with an SMS code sent to the account's bound phone.
AuthDesktopLayout {
    id: root

    showBackButton: true
    backEnabled: true
    title: "找回账号密码"
    onBack: viewModel.goBack()

    ForgotPasswordViewModel {
        id: viewModel

        objectName: "forgotPasswordViewModel"
    }

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64
        height: 64
        glyph: "lock_reset"
        color: Theme.accent
    }

    Item { width: 1; height: 16 }

    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "重置登录密码"
        color: Theme.onBackground
        font: Theme.headlineMedium.font
    }

    Item { width: 1; height: 6 }

    AppText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "使用已绑定手机号接收验证码"
        color: Theme.bodySmall.color
        font: Theme.bodySmall.font
    }

    Item { width: 1; height: 28 }

    AuthTextField {
        id: phoneField

        objectName: "phoneField"
        width: parent.width
        glyph: "phone"
        placeholderText: "手机号"
        text: viewModel.phone
        maximumLength: 11
        inputMethodHints: Qt.ImhDigitsOnly
        focus: true
        onTextEdited: viewModel.phone = text
        Keys.onReturnPressed: codeField.forceActiveFocus()
        Keys.onEnterPressed: codeField.forceActiveFocus()
    }

    Item { width: 1; height: 14 }

    AuthTextField {
        id: codeField

        objectName: "codeField"
        width: parent.width
        glyph: "sms"
        placeholderText: "短信验证码"
        text: viewModel.code
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        onTextEdited: viewModel.code = text
        Keys.onReturnPressed: newPasswordField.forceActiveFocus()
        Keys.onEnterPressed: newPasswordField.forceActiveFocus()

        trailing: Button {
            id: sendButton

            objectName: "sendCodeButton"
            width: 96
            height: 36
            flat: true
            hoverEnabled: true
            enabled: viewModel.canSendCode
            onClicked: viewModel.sendCode()

            contentItem: AppText {
                text: viewModel.sendingCode ? "" : viewModel.sendButtonText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: sendButton.enabled ? Theme.accent : Theme.bodySmall.color
                font.pixelSize: Theme.bodySmall.size
                font.weight: Font.DemiBold

                AppSpinner {
                    objectName: "sendCodeSpinner"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: viewModel.sendingCode
                }
            }

            background: StateLayer {
                control: sendButton
                radius: Theme.radius.sm
                tint: Theme.accent
            }
        }
    }

    Item { width: 1; height: 14 }

    AuthPasswordField {
        id: newPasswordField

        objectName: "newPasswordField"
        width: parent.width
        placeholderText: "新密码（6-20位）"
        text: viewModel.newPassword
        maximumLength: 20
        onTextEdited: viewModel.newPassword = text
        Keys.onReturnPressed: confirmPasswordField.forceActiveFocus()
        Keys.onEnterPressed: confirmPasswordField.forceActiveFocus()
    }

    Item { width: 1; height: 14 }

    AuthPasswordField {
        id: confirmPasswordField

        objectName: "confirmPasswordField"
        width: parent.width
        placeholderText: "确认新密码"
        text: viewModel.confirmPassword
        maximumLength: 20
        onTextEdited: viewModel.confirmPassword = text
        Keys.onReturnPressed: viewModel.submit()
        Keys.onEnterPressed: viewModel.submit()
    }

    AuthMessageLine {
        objectName: "feedbackLine"
        width: parent.width
        text: viewModel.error.length > 0 ? viewModel.error : viewModel.notice
        isError: viewModel.error.length > 0
    }

    Item { width: 1; height: 24 }

    PrimaryButton {
        objectName: "resetButton"
        width: parent.width
        text: "重置密码"
        busy: viewModel.busy
        onClicked: viewModel.submit()
    }

    Item { width: 1; height: 12 }

    AppTextButton {
        objectName: "backToLogin"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "返回登录"
        onClicked: viewModel.goBack()
    }
}
