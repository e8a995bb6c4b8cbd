pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The code of an online payment to scan with a phone, and its text to select or copy. Copying
// keeps the dialog open; "关闭" or a click beside it closes it.
AppDialog {
    id: dialog

    property string code
    property OnlinePayLaunchActions actions

    title: "扫码支付"

    Flickable {
        implicitHeight: Math.min(column.implicitHeight, Theme.recharge.payCode * 2)
        width: parent.width
        height: implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            width: parent.width
            spacing: Theme.spacing.md

            QrCodeView {
                objectName: "payCodePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.recharge.payCode
                height: Theme.recharge.payCode
                text: dialog.code
            }
            TextEdit {
                objectName: "payCodeText"
                width: parent.width
                text: dialog.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                color: Theme.colors.textPrimary
                selectionColor: Theme.colors.accent
                selectedTextColor: Theme.colors.onAccent
                font.pointSize: Theme.recharge.payCodeTextSize
                activeFocusOnTab: false
            }
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing.sm

        Item {
            Layout.fillWidth: true
        }
        AppTextButton {
            objectName: "payCodeCopyButton"
            Layout.bottomMargin: Theme.spacing.lg
            text: "复制"
            Accessible.name: text
            onClicked: dialog.actions?.copyCode()
        }
        AppTextButton {
            objectName: "payCodeCloseButton"
            Layout.bottomMargin: Theme.spacing.lg
            Layout.rightMargin: Theme.spacing.lg
            text: "关闭"
            Accessible.name: text
            onClicked: dialog.chosen(0)
        }
    }
}
