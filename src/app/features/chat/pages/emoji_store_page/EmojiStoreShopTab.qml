pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The shop: a search field over the catalogue's packs, each a card with its add/remove button.
ColumnLayout {
    id: tab

    required property EmojiStoreViewModel viewModel

    // A card was tapped: the view model now holds the pack for the detail sheet.
    signal packOpened

    spacing: 0

    AppTextField {
        objectName: "shopSearchField"
        Layout.fillWidth: true
        Layout.margins: Theme.spacing.md
        leadingGlyph: "search"
        placeholderText: "搜索表情包"
        text: tab.viewModel.query
        onTextChanged: tab.viewModel.query = text
    }

    AppListView {
        objectName: "shopList"
        Accessible.name: tab.viewModel.tabTitles[0]
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: tab.viewModel.shopPacks
        spacing: Theme.spacing.sm
        bottomMargin: Theme.spacing.md

        delegate: EmojiShopPackCard {
            width: ListView.view.width
            onOpened: {
                tab.viewModel.openPackDetail(packId)
                tab.packOpened()
            }
            onActionClicked: tab.viewModel.togglePack(packId)
        }
    }
}
