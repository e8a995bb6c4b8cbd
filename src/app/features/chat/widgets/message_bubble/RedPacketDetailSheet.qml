pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A red packet opened from its card: its sender and greeting, the open button or what became
// of the packet, and its details.
AppBottomSheet {
    id: sheet

    property alias card: model.card

    objectName: "redPacketDetailSheet"
    heightFraction: 0.7
    color: Theme.wallet.sheetRedTop
    onOpened: model.firstFrameShown()

    headerContent: IconButton {
        objectName: "sheetClose"
        x: sheet.width - width - Theme.spacing.sm
        y: Theme.spacing.xs
        tip: "关闭"
        icon.source: "qrc:/app/assets/icons/close.svg"
        icon.color: Theme.wallet.onAccent
        onClicked: sheet.close()
    }

    RedPacketDetailViewModel {
        id: model
    }

    Item {
        anchors.fill: parent

        Rectangle {
            id: upper

            width: parent.width
            height: top.height + Theme.spacing.xl
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.wallet.sheetRedTop }
                GradientStop { position: 1; color: Theme.wallet.sheetRedBottom }
            }
        }

        Column {
            id: top

            width: parent.width
            spacing: Theme.spacing.sm

            AvatarWidget {
                objectName: "redPacketAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                size: Theme.wallet.sheetAvatar
                name: model.avatarName
                avatarUrl: model.avatarUrl
            }

            AppText {
                objectName: "redPacketTitle"
                width: parent.width - 2 * Theme.spacing.lg
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: model.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.wallet.onAccent
                font: Theme.titleMedium.font
            }

            AppText {
                objectName: "redPacketGreeting"
                width: parent.width - 2 * Theme.spacing.lg
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: model.greeting
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.wallet.onAccentMuted
                font: Theme.bodyLarge.font
            }

            Item {
                width: parent.width
                height: Theme.wallet.openButtonSize + Theme.spacing.xl

                Column {
                    anchors.centerIn: parent
                    spacing: Theme.spacing.xxs
                    visible: model.mainAmount !== ""

                    AppText {
                        objectName: "redPacketAmount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: model.mainAmount
                        color: Theme.wallet.onAccent
                        font.pixelSize: Theme.wallet.amountSize
                        font.weight: Font.Bold
                    }

                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: model.mainText
                        color: Theme.wallet.onAccentMuted
                        font: Theme.bodyMedium.font
                    }
                }

                AppText {
                    objectName: "redPacketOutcome"
                    anchors.centerIn: parent
                    visible: model.mainKind === "finished" || model.mainKind === "expired"
                    text: model.mainText
                    color: Theme.wallet.onAccent
                    font: Theme.titleMedium.font
                }

                RedPacketOpenButton {
                    id: openButton

                    anchors.centerIn: parent
                    visible: model.mainKind === "open"
                    text: model.mainText
                    busy: model.busy
                    onClicked: model.claim()
                }
            }

            AppText {
                objectName: "redPacketError"
                width: parent.width - 2 * Theme.spacing.lg
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                visible: text !== "" && model.mainKind === "open"
                text: model.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.wallet.onAccent
                font: Theme.bodySmall.font
            }
        }

        Rectangle {
            y: upper.height
            width: parent.width
            height: parent.height - y
            color: Theme.wallet.card

            Column {
                x: Theme.spacing.lg
                y: Theme.spacing.md
                width: parent.width - 2 * Theme.spacing.lg

                AppText {
                    text: "红包详情"
                    color: Theme.colors.textPrimary
                    font: Theme.titleMedium.font
                }

                WalletDetailRow {
                    objectName: "rowAmount"
                    label: "红包金额"
                    value: model.amountText
                }

                WalletDetailRow {
                    objectName: "rowCount"
                    label: "红包个数"
                    value: model.countText
                    divided: model.takenText !== ""
                }

                WalletDetailRow {
                    objectName: "rowTaken"
                    visible: model.takenText !== ""
                    label: "已领取"
                    value: model.takenText
                    divided: model.kindText !== ""
                }

                WalletDetailRow {
                    objectName: "rowKind"
                    visible: model.kindText !== ""
                    label: "类型"
                    value: model.kindText
                    divided: false
                }
            }
        }
    }
}
