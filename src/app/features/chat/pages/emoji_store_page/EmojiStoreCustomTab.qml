pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The custom emoji: the tool row (make from a picture, organise, delete the selection) over the
// list in stored order, each card with its heart or, while organising, its check box.
ColumnLayout {
    id: tab

    required property EmojiStoreViewModel viewModel

    // "从相册制作": the page asks for a picture.
    signal pickRequested

    spacing: 0

    Row {
        Layout.fillWidth: true
        Layout.margins: Theme.spacing.md
        spacing: Theme.spacing.sm

        AppButton {
            objectName: "pickCustomButton"
            kind: "filled"
            glyph: "add_photo"
            text: "从相册制作"
            onClicked: tab.pickRequested()
        }
        AppButton {
            objectName: "organizeButton"
            kind: "outlined"
            text: tab.viewModel.organizeText
            onClicked: tab.viewModel.toggleOrganizing()
        }
        AppButton {
            objectName: "deleteSelectedButton"
            kind: "outlined"
            glyph: "delete"
            text: "删除选中"
            visible: tab.viewModel.organizing
            enabled: tab.viewModel.canDeleteSelected
            onClicked: tab.viewModel.deleteSelected()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        AppText {
            objectName: "customEmpty"
            anchors.centerIn: parent
            visible: !tab.viewModel.hasCustomEmojis
            text: "暂无自定义表情"
            color: Theme.colors.textSecondary
        }

        AppListView {
            id: list

            objectName: "customList"
            Accessible.name: tab.viewModel.tabTitles[2]
            anchors.fill: parent
            bottomMargin: Theme.spacing.md
            visible: tab.viewModel.hasCustomEmojis
            model: tab.viewModel.customEmojis

            delegate: EmojiCustomCard {
                width: ListView.view.width
                count: list.count
                organizing: tab.viewModel.organizing
                onTapped: tab.viewModel.cardTapped(emojiId)
                onSelectRequested: checked => tab.viewModel.setSelected(emojiId, checked)
                onFavoriteClicked: tab.viewModel.toggleFavoriteCustom(emojiId)
                onMoved: (from, to) => tab.viewModel.moveCustom(from, to)
            }
        }
    }
}
