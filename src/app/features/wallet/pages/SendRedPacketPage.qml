import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Putting points into a red packet for a conversation: one share in a private chat, a count
// and a type in a group. Pops the packet the server made, nothing when left any other way.
AppPage {
    id: root

    required property string chatId
    required property string name
    required property var avatar
    required property bool isGroup

    objectName: "sendRedPacketPage"
    viewModel: pageModel
    title: pageModel.pageTitle
    centerTitle: true
    color: Theme.wallet.pageBackground
    topBarColor: Theme.wallet.redPacketAccent
    titleColor: Theme.wallet.onAccent

    SendRedPacketViewModel {
        id: pageModel

        objectName: "sendRedPacketViewModel"
        chatId: root.chatId
        name: root.name
        avatar: root.avatar
        isGroup: root.isGroup
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content

            width: parent.width
            height: button.y + button.height + Theme.spacing.xl

            PaymentHeader {
                id: header

                objectName: "redPacketHeader"
                width: parent.width
                accent: Theme.wallet.redPacketAccent
                avatarSize: Theme.wallet.redPacketAvatar
                label: pageModel.headerLabel
                name: pageModel.name
                avatarUrl: pageModel.avatarUrl
                balanceText: pageModel.balanceText
            }
            Rectangle {
                id: card

                objectName: "redPacketCard"
                anchors.top: header.bottom
                anchors.topMargin: -Theme.wallet.cardOverlap
                x: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                height: cardColumn.implicitHeight + 2 * Theme.spacing.lg
                radius: Theme.wallet.cardRadius
                color: Theme.wallet.card

                Column {
                    id: cardColumn

                    x: Theme.spacing.lg
                    y: Theme.spacing.lg
                    width: parent.width - 2 * Theme.spacing.lg
                    spacing: Theme.spacing.sm

                    AppText {
                        text: "红包金额"
                        color: Theme.colors.textSecondary
                        font: Theme.bodySmall.font
                    }
                    AmountRow {
                        width: parent.width
                        accent: Theme.wallet.redPacketAccent
                        amountText: pageModel.amountText
                        onClicked: pageModel.showAmountInput()
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Theme.colors.separator
                    }
                    FormRow {
                        objectName: "countRow"
                        width: parent.width
                        visible: pageModel.isGroup
                        glyph: "group"
                        title: "红包个数"

                        AppTextField {
                            objectName: "countField"
                            Layout.preferredWidth: Theme.wallet.countFieldWidth
                            filled: false
                            horizontalAlignment: Text.AlignRight
                            rightPadding: suffix.implicitWidth
                            placeholderText: "1"
                            inputMethodHints: Qt.ImhDigitsOnly
                            Accessible.name: "红包个数"
                            text: pageModel.countText
                            onTextEdited: pageModel.countText = text

                            AppText {
                                id: suffix

                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: " 个"
                                color: Theme.colors.textSecondary
                                font: Theme.labelMedium.font
                            }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: pageModel.isGroup
                        color: Theme.colors.separator
                    }
                    FormRow {
                        objectName: "typeRow"
                        width: parent.width
                        visible: pageModel.isGroup
                        glyph: "shuffle"
                        title: "红包类型"

                        TypePill {
                            objectName: "luckyPill"
                            accent: Theme.wallet.redPacketAccent
                            text: "拼手气"
                            selected: pageModel.isLucky
                            onClicked: pageModel.isLucky = true
                        }
                        TypePill {
                            objectName: "normalPill"
                            accent: Theme.wallet.redPacketAccent
                            text: "普通"
                            selected: !pageModel.isLucky
                            onClicked: pageModel.isLucky = false
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: pageModel.isGroup
                        color: Theme.colors.separator
                    }
                    FormRow {
                        width: parent.width
                        glyph: "chat_bubble_outline"
                        stretch: true

                        AppTextField {
                            objectName: "greetingField"
                            Layout.fillWidth: true
                            filled: false
                            placeholderText: "恭喜发财，大吉大利"
                            text: pageModel.greeting
                            onTextEdited: pageModel.greeting = text
                        }
                    }
                }
            }
            PayButton {
                id: button

                objectName: "redPacketButton"
                anchors.top: card.bottom
                anchors.topMargin: Theme.spacing.xl
                x: Theme.spacing.lg
                width: parent.width - 2 * Theme.spacing.lg
                accent: Theme.wallet.redPacketAccent
                glyph: "card_giftcard"
                text: pageModel.payLabel
                busy: pageModel.submitting
                enabled: pageModel.canPay
                onClicked: pageModel._sendRedPacket()
            }
        }
    }

    AmountKeypadSheet {
        keypad: pageModel.amountKeypad
        accent: Theme.wallet.redPacketAccent
    }
    PayPasswordSheet {
        dialog: pageModel.payDialog
    }
}
