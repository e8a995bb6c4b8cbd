import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// Creating an account in two steps: the account (user name and password), then the profile
// (avatar, nickname, invite code and the agreement).
AuthDesktopLayout {
    id: root

    showBackButton: true
    backEnabled: true
    title: "注册账号"
    onBack: viewModel.goBack()

    RegisterViewModel {
        id: viewModel

        objectName: "registerViewModel"
    }

    AvatarFileDialog {
        id: avatarDialog

        objectName: "avatarDialog"
        onAccepted: viewModel.pickAvatar(selectedFile)
    }

    RegisterStepIndicator {
        objectName: "stepIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        currentStep: viewModel.currentStep
    }

    Item { width: 1; height: 24 }

    Item {
        id: steps

        width: parent.width
        height: viewModel.currentStep === 0 ? accountStep.implicitHeight : profileStep.implicitHeight

        Column {
            id: accountStep

            objectName: "accountStep"
            width: parent.width
            visible: opacity > 0
            opacity: viewModel.currentStep === 0 ? 1 : 0
            enabled: viewModel.currentStep === 0

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(300) }
            }

            VisibleLottie {
                objectName: "chickAnimation"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 100
                height: 100
                asset: "assets/emoji/lottie/hatching_chick.json"
                fallbackText: "🐣"
            }

            Item { width: 1; height: 12 }

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "创建账号"
                color: Theme.onBackground
                font: Theme.headlineMedium.font
            }

            Item { width: 1; height: 6 }

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "设置您的登录账号和密码"
                color: Theme.bodySmall.color
                font: Theme.bodySmall.font
            }

            Item { width: 1; height: 24 }

            AuthTextField {
                id: usernameField

                objectName: "usernameField"
                width: parent.width
                glyph: "alternate_email"
                placeholderText: "用户名（3-20位，仅限英文、数字、下划线）"
                text: viewModel.username
                maximumLength: 20
                inputMethodHints: Qt.ImhPreferLatin | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                focus: viewModel.currentStep === 0
                onTextEdited: viewModel.username = text
                Keys.onReturnPressed: passwordField.forceActiveFocus()
                Keys.onEnterPressed: passwordField.forceActiveFocus()

                trailing: UsernameStatusIcon {
                    value: viewModel.usernameStatus
                }
            }

            Item { width: 1; height: 14 }

            AuthPasswordField {
                id: passwordField

                objectName: "passwordField"
                width: parent.width
                placeholderText: "密码（6-20位）"
                text: viewModel.password
                maximumLength: 20
                onTextEdited: viewModel.password = text
                Keys.onReturnPressed: confirmPasswordField.forceActiveFocus()
                Keys.onEnterPressed: confirmPasswordField.forceActiveFocus()
            }

            Item { width: 1; height: 14 }

            AuthPasswordField {
                id: confirmPasswordField

                objectName: "confirmPasswordField"
                width: parent.width
                placeholderText: "确认密码"
                text: viewModel.confirmPassword
                maximumLength: 20
                onTextEdited: viewModel.confirmPassword = text
                Keys.onReturnPressed: viewModel.nextStep()
                Keys.onEnterPressed: viewModel.nextStep()
            }

            AuthMessageLine {
                objectName: "accountError"
                width: parent.width
                text: viewModel.currentStep === 0 ? viewModel.error : ""
            }

            Item { width: 1; height: 24 }

            PrimaryButton {
                objectName: "nextButton"
                width: parent.width
                text: "下一步"
                onClicked: viewModel.nextStep()
            }
        }

        Column {
            id: profileStep

            objectName: "profileStep"
            width: parent.width
            visible: opacity > 0
            opacity: viewModel.currentStep === 1 ? 1 : 0
            enabled: viewModel.currentStep === 1

            Behavior on opacity {
                NumberAnimation { duration: Motion.duration(300) }
            }

            RegisterAvatar {
                objectName: "registerAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                name: viewModel.avatarName
                picture: viewModel.avatarSource
                // Fades in and grows a little each time the step appears.
                scale: profileStep.opacity > 0 ? 0.9 + 0.1 * profileStep.opacity : 0.9
                onPickRequested: avatarDialog.open()
            }

            Item { width: 1; height: 16 }

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "完善资料"
                color: Theme.onBackground
                font: Theme.headlineMedium.font
            }

            Item { width: 1; height: 6 }

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "设置您的昵称和头像"
                color: Theme.bodySmall.color
                font: Theme.bodySmall.font
            }

            Item { width: 1; height: 24 }

            AuthTextField {
                id: nicknameField

                objectName: "nicknameField"
                width: parent.width
                glyph: "face"
                placeholderText: "昵称"
                text: viewModel.nickname
                maximumLength: 50
                focus: viewModel.currentStep === 1
                onTextEdited: viewModel.nickname = text
                Keys.onReturnPressed: inviteCodeField.forceActiveFocus()
                Keys.onEnterPressed: inviteCodeField.forceActiveFocus()
            }

            AuthMessageLine {
                objectName: "profileError"
                width: parent.width
                text: viewModel.currentStep === 1 ? viewModel.error : ""
            }

            Item { width: 1; height: 14 }

            AuthTextField {
                id: inviteCodeField

                objectName: "inviteCodeField"
                width: parent.width
                glyph: "card_giftcard"
                placeholderText: viewModel.inviteCodeHint
                text: viewModel.inviteCode
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: viewModel.inviteCode = text
                Keys.onReturnPressed: viewModel.registerAccount()
                Keys.onEnterPressed: viewModel.registerAccount()
            }

            Item { width: 1; height: 16 }

            TextMetrics {
                id: agreementSentence

                font: Theme.labelSmall.font
                text: qsTrId("agree_terms_prefix") + "《用户协议》和《隐私政策》"
            }

            AuthAgreementRow {
                objectName: "agreementRow"
                anchors.horizontalCenter: parent.horizontalCenter
                // The box and the sentence on one line when they fit.
                width: Math.min(agreementSentence.advanceWidth + 40, parent.width)
                checked: viewModel.agreedToTerms
                onAgreementSet: agreed => viewModel.agreedToTerms = agreed
                onAgreementOpened: type => viewModel.openAgreement(type)
            }

            Item { width: 1; height: 20 }

            PrimaryButton {
                objectName: "registerButton"
                width: parent.width
                text: "完成注册"
                busy: viewModel.busy
                onClicked: viewModel.registerAccount()
            }
        }
    }

    Item { width: 1; height: 20 }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: "已有账号？"
            color: Theme.bodySmall.color
            font: Theme.bodySmall.font
        }

        AppTextButton {
            objectName: "loginLink"
            text: "立即登录"
            font.pixelSize: Theme.bodySmall.size
            font.weight: Font.DemiBold
            onClicked: viewModel.goToLogin()
        }
    }
}
