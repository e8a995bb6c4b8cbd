import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// "/login": password sign-in, or QR mode, over the sign-in frame without header; the links
// to registration, password reset and the agreements, and the agreement box under both modes.
AuthDesktopLayout {
    id: root

    function submit() {
        viewModel.login(usernameField.text, passwordField.text)
    }

    LoginViewModel {
        id: viewModel

        objectName: "loginViewModel"
        onUsernameReturned: name => usernameField.text = name
    }

    SystemNameViewModel {
        id: names
    }

    Column {
        id: passwordMode

        objectName: "passwordMode"
        width: parent.width
        visible: !viewModel.showQrLogin
        spacing: 0

        AppText {
            objectName: "loginSystemName"
            width: parent.width
            text: names.systemName
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.onBackground
            font: Theme.formTitle.font
        }

        Item { width: 1; height: 6 }

        AppText {
            width: parent.width
            text: qsTrId("login_to_account")
            elide: Text.ElideRight
            color: Theme.bodySmall.color
            font.pixelSize: Theme.labelMedium.size
        }

        Item { width: 1; height: 32 }

        AuthTextField {
            id: usernameField

            objectName: "usernameField"
            width: parent.width
            glyph: "person"
            placeholderText: qsTrId("username_label")
            maximumLength: 20
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
            onTextEdited: viewModel.clearError()
            onAccepted: root.submit()
        }

        Item { width: 1; height: 16 }

        AuthTextField {
            id: passwordField

            objectName: "passwordField"
            width: parent.width
            glyph: "lock"
            placeholderText: qsTrId("password_label")
            echoMode: viewModel.obscurePassword ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhHiddenText | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
            onTextEdited: viewModel.clearError()
            onAccepted: root.submit()
            trailing: IconButton {
                objectName: "passwordToggle"
                icon.source: viewModel.obscurePassword ? "qrc:/app/assets/icons/visibility_off.svg"
                                                       : "qrc:/app/assets/icons/visibility.svg"
                icon.color: Theme.bodySmall.color
                tip: viewModel.passwordToggleTip
                focusPolicy: Qt.NoFocus
                onClicked: viewModel.toggleObscurePassword()
            }
        }

        Item { width: 1; height: 12 }

        Item {
            width: parent.width
            height: 40

            AppIcon {
                id: shieldIcon

                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                glyph: "shield"
                color: Theme.bodySmall.color
            }

            AppText {
                anchors.left: shieldIcon.right
                anchors.leftMargin: 6
                anchors.right: resetButton.left
                anchors.rightMargin: Theme.spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                text: "已绑定手机号可验证找回"
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.bodySmall.color
                font: Theme.caption.font
            }

            AppTextButton {
                id: resetButton

                objectName: "forgotPasswordButton"
                anchors.right: qrButton.left
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: Theme.spacing.sm
                rightPadding: Theme.spacing.sm
                text: "找回账号密码"
                onClicked: viewModel.openForgotPassword()

                contentItem: Row {
                    spacing: Theme.spacing.xs

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        glyph: "lock_reset"
                        color: Theme.textButtonForeground
                    }

                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: resetButton.text
                        color: Theme.textButtonForeground
                        font: Theme.bodySmall.font
                    }
                }
            }

            IconButton {
                id: qrButton

                objectName: "qrLoginButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                icon.source: "qrc:/app/assets/icons/qr_code.svg"
                icon.color: Theme.accent
                tip: "扫码登录"
                onClicked: viewModel.openDesktopQrLogin()

                background: Rectangle {
                    radius: Theme.radius.md
                    color: qrButton.hovered ? Theme.colors.accentSoftHover : Theme.colors.accentSoft
                    border.width: qrButton.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
            }
        }

        AuthMessageLine {
            objectName: "loginErrorLine"
            labelName: "loginError"
            width: parent.width
            keepsOneLine: true
            text: viewModel.error
            font: Theme.labelSmall.font
        }

        Item { width: 1; height: 12 }

        PrimaryButton {
            objectName: "loginButton"
            width: parent.width
            text: qsTrId("login")
            busy: viewModel.busy
            onClicked: root.submit()
        }
    }

    Column {
        objectName: "qrMode"
        width: parent.width
        visible: viewModel.showQrLogin
        spacing: Theme.spacing.sm

        DesktopQrCard {
            objectName: "qrCard"
            width: parent.width
            qr: viewModel.qr
        }

        AppTextButton {
            objectName: "qrBackToPassword"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("login")
            onClicked: viewModel.closeDesktopQrLogin()
        }
    }

    Item { width: 1; height: 24 }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("no_account_yet")
            color: Theme.bodySmall.color
            font: Theme.bodySmall.font
        }

        AppTextButton {
            objectName: "registerLink"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: Theme.spacing.xs
            rightPadding: Theme.spacing.xs
            text: qsTrId("register_now")
            onClicked: viewModel.openRegister()
        }
    }

    Item { width: 1; height: 8 }

    AuthAgreementRow {
        objectName: "agreementRow"
        width: parent.width
        checked: viewModel.agreedToTerms
        onAgreementSet: agreed => viewModel.setAgreement(agreed)
        onAgreementOpened: type => viewModel.openAgreement(type)
    }

    DeviceLockDialog {
        objectName: "deviceLockDialog"
        parent: Overlay.overlay
        challenge: viewModel.deviceLock
        visible: viewModel.deviceLock !== null
    }
}
