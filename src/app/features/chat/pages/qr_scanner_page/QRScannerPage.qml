pragma ComponentBehavior: Bound

import QtQuick
import QtMultimedia
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Scans a QR code: the camera's preview (cropped to cover the page) under the frame overlay,
// the hints at the bottom, the gallery and torch buttons in the black top bar (the torch only
// where the camera has one); the error view takes the preview's place when the camera reports
// a known failure, "no camera" among them.
AppPage {
    id: root

    viewModel: pageModel
    title: "扫描二维码"
    centerTitle: true
    color: Theme.qr.scannerBackground
    topBarColor: Theme.qr.scannerBackground
    titleColor: Theme.qr.scannerForeground

    actions: [
        IconButton {
            objectName: "scannerGallery"
            anchors.verticalCenter: parent.verticalCenter
            icon.source: "qrc:/app/assets/icons/photo_library.svg"
            icon.color: Theme.qr.scannerForeground
            tip: "相册识别"
            onClicked: pageModel.pickFromGallery()
        },
        IconButton {
            objectName: "scannerTorch"
            anchors.verticalCenter: parent.verticalCenter
            icon.source: pageModel.torchOn ? "qrc:/app/assets/icons/flash_on.svg" : "qrc:/app/assets/icons/flash_off.svg"
            icon.color: Theme.qr.scannerForeground
            enabled: pageModel.torchAvailable
            opacity: enabled ? 1 : 0.5
            tip: pageModel.torchOn ? "关闭闪光灯" : "打开闪光灯"
            onClicked: pageModel.toggleTorch()
        }
    ]

    QRScannerViewModel {
        id: pageModel

        objectName: "qrScannerViewModel"
        preview: previewOutput
        onGalleryRequested: galleryDialog.open()
    }

    Rectangle {
        objectName: "scannerPreview"
        anchors.fill: parent
        color: Theme.qr.scannerBackground

        VideoOutput {
            id: previewOutput

            anchors.fill: parent
            visible: !pageModel.hasScannerError
            fillMode: VideoOutput.PreserveAspectCrop
        }
    }

    ScannerOverlayPainter {
        id: overlay

        objectName: "scannerOverlay"
        anchors.fill: parent
        overlayColor: Theme.qr.overlay
    }

    // Above the overlay, so its buttons read clearly.
    ScannerErrorView {
        objectName: "scannerError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing.xl, 420)
        visible: pageModel.hasScannerError
        message: pageModel.scannerErrorText
        detail: pageModel.scannerErrorDetail
        onRetry: pageModel.retry()
        onPick: pageModel.pickFromGallery()
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.qr.bottomMargin
        width: parent.width
        spacing: Theme.spacing.sm

        AppSpinner {
            objectName: "scannerBusy"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
            visible: pageModel.busy
            color: Theme.qr.scannerForeground
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "将二维码放入框内即可自动识别"
            font: Theme.qr.hint.font
            color: Theme.qr.hint.color
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "可通过相册选择二维码图片进行识别"
            font: Theme.qr.subHint.font
            color: Theme.qr.subHint.color
        }
    }

    ScannedUserSheet {
        id: userSheet

        objectName: "scannedUserSheet"
        user: pageModel.sheetUser
        onAnswered: action => pageModel.answerSheet(action)
    }

    Binding {
        target: userSheet
        property: "visible"
        value: pageModel.sheetOpen
    }

    AvatarFileDialog {
        id: galleryDialog

        title: "相册识别"
        onAccepted: pageModel.analyzePicked(galleryDialog.selectedFile)
    }
}
