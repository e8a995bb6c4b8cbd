import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// One of the user's packs: preview, name, the drag hint, the delete button and the handle.
Item {
    id: card

    required property int index
    required property string packId
    required property string name
    required property string previewAsset
    required property string previewEmoji
    required property int count

    signal removeClicked
    signal moved(int from, int to)

    objectName: "myPackCard_" + packId
    implicitHeight: 72 + Theme.spacing.sm

    Rectangle {
        objectName: "myPackBox"
        x: Theme.spacing.md
        y: handle.offset
        width: parent.width - 2 * Theme.spacing.md
        height: 72
        radius: Theme.radius.md
        color: Theme.card
        border.width: handle.offset !== 0 ? 1 : 0
        border.color: Theme.colors.outline

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing.md
            anchors.rightMargin: Theme.spacing.xs
            spacing: Theme.spacing.md

            EmojiPackPreview {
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
                    text: "长按右侧拖动可排序"
                    font: Theme.bodySmall.font
                    color: Theme.colors.textSecondary
                    elide: Text.ElideRight
                }
            }
            IconButton {
                objectName: "removePack_" + card.packId
                tip: "移除 " + card.name
                icon.source: "qrc:/app/assets/icons/delete.svg"
                icon.color: Theme.colors.destructive
                onClicked: card.removeClicked()
            }
            EmojiReorderHandle {
                id: handle

                objectName: "packHandle_" + card.packId
                row: card
                index: card.index
                count: card.count
                list: card.ListView.view
                rowName: card.name
                onMoved: (from, to) => card.moved(from, to)
            }
        }
    }
}
