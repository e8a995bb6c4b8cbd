import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A group's invitation as a QR code on a card: avatar, name, member count, the code (accent
// finders, black modules) on its white block, and how to use it. Backgrounds follow the theme;
// the block stays white so any scanner reads it.
AppPage {
    id: root

    required property string name
    required property var avatar
    required property int memberCount
    required property string inviteCode

    objectName: "groupQrCodePage"
    viewModel: pageModel
    title: "群二维码"
    centerTitle: true
    color: Theme.qr.pageBackground

    GroupQrCodeViewModel {
        id: pageModel

        inviteCode: root.inviteCode
        memberCount: root.memberCount
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: Math.max(height, card.height + 2 * Theme.spacing.xl)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        SoftShadow {
            anchors.fill: card
            radius: card.radius
            blur: 8
            offsetY: 2
        }

        Rectangle {
            id: card

            objectName: "groupQrCard"
            x: (scroller.width - width) / 2
            y: Math.max(Theme.spacing.xl, (scroller.height - height) / 2)
            width: Math.min(scroller.width - 2 * Theme.spacing.lg, Theme.qr.cardMaxWidth)
            height: content.height
            radius: Theme.qr.cardRadius
            color: Theme.qr.cardFill

            Column {
                id: content

                width: parent.width
                topPadding: Theme.spacing.xl
                bottomPadding: Theme.spacing.xl
                spacing: Theme.spacing.md

                AvatarWidget {
                    objectName: "groupQrAvatar"
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: root.name
                    avatarUrl: root.avatar ?? ""
                    size: Theme.qr.avatarSize
                    borderRadius: Theme.qr.avatarRadius
                }
                AppText {
                    objectName: "groupQrName"
                    width: parent.width - 2 * Theme.spacing.lg
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.name
                    font: Theme.qr.groupName.font
                    color: Theme.qr.groupName.color
                }
                AppText {
                    objectName: "groupQrMembers"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageModel.memberLine
                    font: Theme.qr.memberCount.font
                    color: Theme.qr.memberCount.color
                }
                Rectangle {
                    objectName: "groupQrBlock"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.qr.codeSize + 2 * Theme.qr.codeMargin
                    height: width
                    radius: Theme.qr.codeRadius
                    color: Theme.qr.codeBlock

                    QrCodeView {
                        objectName: "groupQrCode"
                        x: Theme.qr.codeMargin
                        y: Theme.qr.codeMargin
                        width: Theme.qr.codeSize
                        height: Theme.qr.codeSize
                        text: pageModel.payload
                        finderColor: Theme.colors.accent
                        moduleColor: Theme.qr.codeModule
                        quietZone: Theme.qr.codeQuietZone
                    }
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "扫一扫即可加入群组"
                    font: Theme.qr.caption.font
                    color: Theme.qr.caption.color
                }
            }
        }
    }
}
