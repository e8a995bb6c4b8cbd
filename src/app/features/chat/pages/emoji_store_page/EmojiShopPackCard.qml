import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A pack in the shop: its preview, name and sticker count, and "已添加"/"添加". A tap opens its
// detail sheet.
AppListRow {
    id: card

    required property string packId
    required property string name
    required property string countText
    required property string previewAsset
    required property string previewEmoji
    required property string actionText

    signal opened
    signal actionClicked

    objectName: "shopCard_" + packId
    text: name
    leftInset: Theme.spacing.md
    rightInset: Theme.spacing.md
    implicitHeight: 72
    onClicked: card.opened()

    background: Rectangle {
        color: Theme.card
        radius: Theme.radius.md

        StateLayer {
            anchors.fill: parent
            control: card
            radius: parent.radius
        }
    }

    contentItem: RowLayout {
        spacing: Theme.spacing.md

        EmojiPackPreview {
            Layout.leftMargin: Theme.spacing.md * 2
            asset: card.previewAsset
            fallbackText: card.previewEmoji
            size: 40
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxs

            AppText {
                Layout.fillWidth: true
                text: card.name
                font: Theme.titleSmall.font
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                text: card.countText
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
            }
        }
        AppButton {
            objectName: "shopAction_" + card.packId
            Layout.rightMargin: Theme.spacing.md * 2
            kind: "tonal"
            text: card.actionText
            onClicked: card.actionClicked()
        }
    }
}
