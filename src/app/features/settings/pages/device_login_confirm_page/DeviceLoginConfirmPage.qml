import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Confirming a desktop sign-in scanned from a QR code: the ticket's state and the device that
// asks, in one centred card. Only "确认登录" confirms; the back arrow leaves without an answer.
AppPage {
    id: root

    required property string ticketId

    objectName: "deviceLoginConfirmPage"
    viewModel: pageModel
    title: "确认登录"
    centerTitle: true
    color: Theme.colors.surfaceGrouped

    DeviceLoginConfirmViewModel {
        id: pageModel

        ticketId: root.ticketId
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: Math.max(height, card.height + 2 * Theme.spacing.xl)
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        SoftShadow {
            anchors.fill: card
            radius: card.radius
            color: Theme.devices.cardShadow
            blur: Theme.devices.cardShadowBlur
            offsetY: 4
        }
        Rectangle {
            id: card

            objectName: "loginConfirmCard"
            x: Math.round((scroller.width - width) / 2)
            y: Math.max(Theme.spacing.xl, Math.round((scroller.height - height) / 2))
            width: Math.min(Theme.devices.cardMaxWidth, scroller.width - 2 * Theme.spacing.xl)
            height: body.implicitHeight + 2 * Theme.devices.cardPadding
            radius: Theme.devices.cardRadius
            color: Theme.colors.surface

            Item {
                id: body

                readonly property string view: pageModel.view

                x: Theme.devices.cardPadding
                y: Theme.devices.cardPadding
                width: parent.width - 2 * Theme.devices.cardPadding
                implicitHeight: body.view === "loading" ? Theme.devices.loadingHeight
                              : body.view === "confirm" ? confirmView.implicitHeight
                              : body.view === "error" ? errorView.implicitHeight
                              : body.view === "expired" ? expiredView.implicitHeight : confirmedView.implicitHeight

                AppSpinner {
                    objectName: "loginConfirmLoading"
                    anchors.centerIn: parent
                    width: Theme.spacing.xxl
                    height: width
                    visible: body.view === "loading"
                }
                StateView {
                    id: errorView

                    objectName: "loginErrorView"
                    width: parent.width
                    visible: body.view === "error"
                    glyph: "error_outline"
                    glyphColor: Theme.colors.destructive
                    text: pageModel.error
                    buttonText: "重试"
                    buttonKind: "filled"
                    buttonName: "loginRetryButton"
                    onPressed: pageModel.reload()
                }
                StateView {
                    id: expiredView

                    objectName: "loginExpiredView"
                    width: parent.width
                    visible: body.view === "expired"
                    glyph: "qr_code"
                    glyphColor: Theme.colors.warning
                    text: "该二维码已过期，请在桌面端刷新后重新扫描"
                    buttonText: "返回"
                    buttonName: "loginExpiredBack"
                    onPressed: pageModel.decline()
                }
                StateView {
                    id: confirmedView

                    objectName: "loginConfirmedView"
                    width: parent.width
                    visible: body.view === "confirmed"
                    glyph: "check_circle_outline"
                    glyphColor: Theme.colors.success
                    text: "这台设备已经确认登录"
                    buttonText: "关闭"
                    buttonName: "loginConfirmedClose"
                    onPressed: pageModel.decline()
                }
                ConfirmView {
                    id: confirmView

                    width: parent.width
                    visible: body.view === "confirm"
                    pageModel: pageModel
                }
            }
        }
    }
}
