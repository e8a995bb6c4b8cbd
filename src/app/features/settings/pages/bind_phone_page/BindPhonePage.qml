import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Binding a phone number by SMS code. Reached by the redirect when the server requires a
// phone, or pushed for an answer; the back arrow shows only when a page lies below.
AppPage {
    id: root

    objectName: "bindPhonePage"
    viewModel: pageModel
    title: "绑定手机号"
    hasBack: pageModel.hasPageBelow
    color: Theme.colors.surfaceGrouped

    BindPhoneViewModel {
        id: pageModel
    }

    Flickable {
        id: list

        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: form.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: form

            width: list.width
            padding: Theme.devices.bindPadding

            AppText {
                objectName: "smsNotice"
                width: parent.width - 2 * parent.padding
                visible: !pageModel.smsReady
                text: "当前服务器未开启短信服务，无法发送验证码。请在管理后台配置并启用短信网关。"
                wrapMode: Text.Wrap
                font: Theme.devices.smsNotice.font
                color: Theme.devices.smsNotice.color
            }
            Item {
                width: 1
                height: Theme.devices.noticeGap
                visible: !pageModel.smsReady
            }
            OutlinedField {
                id: phoneField

                objectName: "bindPhoneField"
                width: parent.width - 2 * parent.padding
                label: "手机号"
                placeholderText: "11 位中国大陆手机号"
                text: pageModel.phone
                inputMethodHints: Qt.ImhDialableCharactersOnly
                focus: true
                onTextEdited: pageModel.phone = text
            }
            Item {
                width: 1
                height: Theme.devices.fieldGap
            }
            Row {
                width: parent.width - 2 * parent.padding
                spacing: Theme.devices.codeGap

                OutlinedField {
                    objectName: "bindCodeField"
                    width: parent.width - sendButton.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    label: "验证码"
                    text: pageModel.code
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: pageModel.code = text
                }
                PrimaryButton {
                    id: sendButton

                    objectName: "sendCodeButton"
                    width: Theme.devices.sendButtonWidth
                    height: Math.max(Theme.devices.sendButtonHeight, implicitHeight)
                    leftPadding: Theme.devices.sendButtonPadding
                    rightPadding: Theme.devices.sendButtonPadding
                    fill: Theme.devices.bindAccent
                    enabled: pageModel.canPress
                    text: pageModel.sendButtonText
                    Accessible.name: text
                    onClicked: pageModel.sendCode()
                }
            }
            Item {
                width: 1
                height: Theme.devices.bindGap
            }
            PrimaryButton {
                objectName: "bindButton"
                width: parent.width - 2 * parent.padding
                height: Math.max(Theme.devices.bindButtonHeight, implicitHeight)
                fill: Theme.devices.bindAccent
                enabled: pageModel.canPress
                text: pageModel.loading ? "" : "确认绑定"
                Accessible.name: "确认绑定"
                onClicked: pageModel.bind()

                AppSpinner {
                    objectName: "bindButtonRing"
                    anchors.centerIn: parent
                    width: Theme.devices.ringSize
                    height: width
                    lineWidth: Theme.devices.ringStroke
                    color: Theme.onPrimary
                    visible: pageModel.loading
                }
            }
        }
    }
}
