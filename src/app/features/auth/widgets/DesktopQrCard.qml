import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// The QR mode of the login page: the card with its refresh button, the code tile and one
// status line, all decided by the view model.
Rectangle {
    id: card

    required property DesktopQrLogin qr

    implicitHeight: content.implicitHeight + 40
    radius: Theme.radius.lg
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.separator

    Column {
        id: content

        x: 20
        y: 20
        width: parent.width - 40
        spacing: Theme.spacing.md

        Item {
            width: parent.width
            height: 36

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "扫码登录"
                color: Theme.onBackground
                font.pixelSize: Theme.titleLarge.size
                font.weight: Font.Bold
            }

            IconButton {
                objectName: "qrRefresh"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: card.qr.refreshEnabled
                opacity: enabled ? 1 : 0.4
                icon.source: "qrc:/app/assets/icons/refresh.svg"
                icon.color: Theme.onBackground
                tip: "刷新二维码"
                onClicked: card.qr.refresh()
            }
        }

        AppText {
            width: parent.width
            text: "打开手机应用，使用扫一扫确认登录这台桌面设备"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.bodySmall.color
            font: Theme.labelSmall.font
        }

        Rectangle {
            objectName: "qrTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 196
            height: 196
            radius: Theme.radius.md
            color: Theme.colors.paper

            AppIcon {
                objectName: "qrPlaceholder"
                anchors.centerIn: parent
                width: 96
                height: 96
                visible: card.qr.tile === DesktopQrLogin.Placeholder
                glyph: "qr_code"
                color: Qt.alpha(Theme.colors.shadow, 0.25)
            }

            AppSpinner {
                objectName: "qrSpinner"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: card.qr.tile === DesktopQrLogin.Progress
            }

            QrCodeView {
                objectName: "qrCode"
                anchors.fill: parent
                anchors.margins: 6
                visible: card.qr.tile === DesktopQrLogin.Code
                text: card.qr.code
            }
        }

        AppText {
            objectName: "qrStatusLine"
            width: parent.width
            text: card.qr.statusText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: card.qr.statusTone === DesktopQrLogin.Warning ? Theme.error
                 : card.qr.statusTone === DesktopQrLogin.Busy ? Theme.accent : Theme.bodySmall.color
            font.pixelSize: card.qr.statusTone === DesktopQrLogin.Hint ? Theme.caption.size : Theme.labelSmall.size
        }
    }
}
