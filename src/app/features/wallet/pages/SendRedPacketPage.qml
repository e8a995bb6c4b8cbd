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

    PaymentForm {
        anchors.fill: parent
        payment: pageModel
        accent: Theme.wallet.redPacketAccent
        avatarSize: Theme.wallet.redPacketAvatar
        headerLabel: pageModel.headerLabel
        amountTitle: "红包金额"
        buttonGlyph: "card_giftcard"
        buttonName: "redPacketButton"
        onPayClicked: pageModel._sendRedPacket()

        RowDivider {}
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
        RowDivider {
            visible: pageModel.isGroup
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
        RowDivider {
            visible: pageModel.isGroup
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
