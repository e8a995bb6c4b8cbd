import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The own QR code over the page it was opened from (a see-through page): on the accent
// gradient, a white card that grows in with a slight overshoot, holding the avatar, the name,
// the user name chip (copies "@" and the name) and the code, round which a light point runs a
// lap every 3 s until the page goes. "分享" and "保存图片" only close it.
AppPage {
    id: root

    objectName: "qrCodePage"
    viewModel: pageModel
    hasTopBar: false
    color: "transparent"
    // Over the page below, it takes the keyboard: Esc closes it, Tab walks its buttons.
    Component.onCompleted: forceActiveFocus()

    QRCodePageViewModel {
        id: pageModel
    }

    RoundedGradientBox {
        objectName: "qrPageGradient"
        anchors.fill: parent
        colors: [Theme.ownProfile.qrGradientStart, Theme.ownProfile.qrGradientMiddle, Theme.ownProfile.qrGradientEnd]
    }

    Item {
        id: header

        width: parent.width
        height: Theme.spacing.xxl * 2

        AppText {
            anchors.centerIn: parent
            text: "我的二维码"
            font: Theme.ownProfile.qrTitle.font
            color: Theme.ownProfile.qrTitle.color
        }
        AbstractButton {
            id: closeButton

            objectName: "qrPageClose"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.lg
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.ownProfile.qrCloseSize
            height: width
            padding: Theme.spacing.sm
            focus: true
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            text: "关闭"
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: pageModel.close()

            background: Rectangle {
                radius: width / 2
                color: Theme.ownProfile.qrGlass
                border.width: closeButton.visualFocus ? 2 : 0
                border.color: Theme.ownProfile.qrOnGradient
            }
            contentItem: AppIcon {
                glyph: "close"
                color: Theme.ownProfile.qrOnGradient
            }
        }
    }

    Item {
        id: middle

        anchors.top: header.bottom
        anchors.bottom: actions.top
        width: parent.width

        SoftShadow {
            anchors.fill: card
            radius: card.radius
            blur: 40
            offsetY: 20
            color: Theme.ownProfile.qrCardShadow
            scale: card.scale
        }

        Rectangle {
            id: card

            objectName: "qrCard"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing.xl, Theme.ownProfile.qrCardMaxWidth)
            height: content.implicitHeight
            radius: Theme.ownProfile.qrCardRadiusLarge
            color: Theme.ownProfile.qrCard

            NumberAnimation on scale {
                from: 0
                to: 1
                duration: Motion.duration(300)
                easing.type: Easing.OutBack
            }

            Column {
                id: content

                width: parent.width
                topPadding: Theme.spacing.xxl
                bottomPadding: Theme.spacing.xxl

                RoundedGradientBox {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.ownProfile.qrAvatarSize + 4 * Theme.ownProfile.qrAvatarRing
                    height: width
                    radius: width / 2
                    colors: [Theme.ownProfile.qrGradientStart, Theme.ownProfile.qrGradientEnd]

                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width - 2 * Theme.ownProfile.qrAvatarRing
                        height: width
                        radius: width / 2
                        color: Theme.ownProfile.qrCard

                        AvatarWidget {
                            objectName: "qrAvatar"
                            anchors.centerIn: parent
                            size: Theme.ownProfile.qrAvatarSize
                            name: pageModel.displayName
                            avatarUrl: pageModel.avatarUrl
                        }
                    }
                }
                Item { width: 1; height: Theme.spacing.lg }
                AppText {
                    objectName: "qrName"
                    width: parent.width - 2 * Theme.spacing.lg
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: pageModel.displayName
                    font: Theme.ownProfile.qrName.font
                    color: Theme.ownProfile.qrName.color
                }
                Item { width: 1; height: Theme.spacing.xs }
                AbstractButton {
                    id: chip

                    objectName: "qrUsernameChip"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, content.width - 2 * Theme.spacing.lg)
                    leftPadding: Theme.spacing.md
                    rightPadding: Theme.spacing.md
                    topPadding: Theme.spacing.xs
                    bottomPadding: Theme.spacing.xs
                    focusPolicy: Qt.StrongFocus
                    hoverEnabled: true
                    text: "@" + pageModel.username
                    Accessible.name: text
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: pageModel.copyUsername()

                    background: Rectangle {
                        radius: Theme.ownProfile.qrChipRadius
                        color: Theme.ownProfile.qrChipFill
                        border.width: chip.visualFocus ? 2 : 0
                        border.color: Theme.ownProfile.accent
                    }
                    contentItem: AppText {
                        text: chip.text
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        font: Theme.ownProfile.qrChip.font
                        color: Theme.ownProfile.qrChip.color
                    }
                }
                Item { width: 1; height: Theme.spacing.xl }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.ownProfile.qrBorderArea
                    height: width

                    AnimatedQRBorderPainter {
                        id: border

                        objectName: "qrBorder"
                        anchors.fill: parent
                        anchors.margins: -border.bleed
                        color: Theme.ownProfile.accent

                        NumberAnimation on progress {
                            objectName: "qrBorderLap"
                            from: 0
                            to: 1
                            duration: Theme.ownProfile.qrLap
                            loops: Animation.Infinite
                            running: root.visible
                        }
                    }
                    Rectangle {
                        objectName: "qrBox"
                        anchors.centerIn: parent
                        width: Theme.ownProfile.qrBox
                        height: width
                        radius: Theme.ownProfile.qrBoxRadius
                        color: Theme.ownProfile.qrCard

                        QrCodeView {
                            objectName: "qrCode"
                            anchors.fill: parent
                            anchors.margins: Theme.ownProfile.qrBoxPadding
                            visible: pageModel.payload.length > 0
                            text: pageModel.payload
                            finderColor: Theme.ownProfile.accent
                            moduleColor: Theme.ownProfile.accent
                            quietZone: Theme.ownProfile.qrQuietZone
                        }
                        AppIcon {
                            objectName: "qrEmpty"
                            anchors.centerIn: parent
                            width: Theme.ownProfile.qrEmptyIconSize
                            height: width
                            visible: pageModel.payload.length === 0
                            glyph: "qr_code"
                            color: Theme.ownProfile.qrEmptyIcon
                        }
                    }
                }
                Item { width: 1; height: Theme.spacing.lg + Theme.spacing.xs }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.spacing.xs + Theme.spacing.xxs

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.spacing.lg
                        height: width
                        glyph: "qr_code_scanner"
                        color: Theme.ownProfile.qrScanLine.color
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "扫描二维码添加好友"
                        font: Theme.ownProfile.qrScanLine.font
                        color: Theme.ownProfile.qrScanLine.color
                    }
                }
            }
        }
    }

    Row {
        id: actions

        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing.xxl + Theme.spacing.sm
        anchors.horizontalCenter: parent.horizontalCenter
        width: card.width
        spacing: Theme.spacing.lg

        QRActionButton {
            objectName: "qrShare"
            width: (actions.width - actions.spacing) / 2
            glyph: "share"
            text: "分享"
            onClicked: pageModel.closeFromAction()
        }
        QRActionButton {
            objectName: "qrSave"
            width: (actions.width - actions.spacing) / 2
            glyph: "download"
            text: "保存图片"
            onClicked: pageModel.closeFromAction()
        }
    }
}
