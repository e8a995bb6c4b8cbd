import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The camera's failure in the preview's place: the scanner icon, the message of its kind, the
// scanner's own detail when it gives one, then "重试" and "相册识别".
Column {
    id: root

    property string message
    property string detail

    signal retry
    signal pick

    spacing: Theme.spacing.md

    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.qr.errorIconSize
        height: width
        glyph: "qr_code"
        color: Theme.qr.scannerForeground
    }
    AppText {
        objectName: "scannerErrorMessage"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.message
        font: Theme.qr.errorText.font
        color: Theme.qr.errorText.color
    }
    AppText {
        objectName: "scannerErrorDetail"
        width: root.width
        visible: text !== ""
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.detail
        font: Theme.qr.subHint.font
        color: Theme.qr.subHint.color
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.md

        AppButton {
            objectName: "scannerRetry"
            kind: "outlined"
            text: "重试"
            onClicked: root.retry()
        }
        AppButton {
            objectName: "scannerErrorGallery"
            text: "相册识别"
            onClicked: root.pick()
        }
    }
}
