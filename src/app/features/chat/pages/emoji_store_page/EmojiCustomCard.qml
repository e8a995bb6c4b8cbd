import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A custom emoji: its picture (the broken-image square when it cannot be shown), its numbered
// title, the drag hint, then its check box while organising, else its heart, and the handle.
AppListRow {
    id: card

    required property int index
    required property string emojiId
    required property string title
    required property string picture
    required property bool favorite
    required property bool selected
    required property int count
    required property bool organizing

    signal tapped
    signal selectRequested(bool checked)
    signal favoriteClicked
    signal moved(int from, int to)

    objectName: "customCard_" + emojiId
    text: title
    implicitHeight: 72 + Theme.spacing.sm
    topInset: Theme.spacing.sm
    leftInset: Theme.spacing.md
    rightInset: Theme.spacing.md
    topPadding: Theme.spacing.sm
    leftPadding: Theme.spacing.md * 2
    rightPadding: Theme.spacing.md + Theme.spacing.xs
    transform: Translate { y: handle.offset }
    onClicked: card.tapped()

    background: Rectangle {
        color: Theme.card
        radius: Theme.radius.md
        border.width: card.selected || handle.offset !== 0 ? 1 : 0
        border.color: card.selected ? Theme.accent : Theme.colors.outline

        StateLayer {
            anchors.fill: parent
            control: card
            radius: parent.radius
        }
    }

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing.md

        CustomEmojiPicture {
            objectName: "customPicture_" + card.emojiId
            source: card.picture
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing.xxs

            AppText {
                objectName: "customTitle"
                Layout.fillWidth: true
                text: card.title
                font: Theme.titleSmall.font
                elide: Text.ElideRight
            }
            AppText {
                Layout.fillWidth: true
                text: "长按右侧拖动排序"
                font: Theme.bodySmall.font
                color: Theme.colors.textSecondary
                elide: Text.ElideRight
            }
        }
        AppCheckBox {
            objectName: "customCheck_" + card.emojiId
            visible: card.organizing
            checked: card.selected
            text: "选择 " + card.title
            onCheckRequested: checked => card.selectRequested(checked)
        }
        IconButton {
            objectName: "customFavorite_" + card.emojiId
            visible: !card.organizing
            tip: card.favorite ? "取消收藏" : "收藏"
            icon.source: card.favorite ? "qrc:/app/assets/icons/favorite.svg" : "qrc:/app/assets/icons/favorite_border.svg"
            icon.color: card.favorite ? Theme.colors.destructive : Theme.colors.textSecondary
            onClicked: card.favoriteClicked()
        }
        EmojiReorderHandle {
            id: handle

            objectName: "customHandle_" + card.emojiId
            row: card
            index: card.index
            count: card.count
            list: card.ListView.view
            rowName: card.title
            onMoved: (from, to) => card.moved(from, to)
        }
    }
}
