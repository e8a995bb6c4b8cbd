pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The user's packs in their order, each with a delete button and a drag handle; a hint when
// there are none.
Item {
    id: tab

    required property EmojiStoreViewModel viewModel

    AppText {
        objectName: "myPacksEmpty"
        anchors.centerIn: parent
        visible: !tab.viewModel.hasMyPacks
        text: "还没有添加表情包，请到商店添加"
        color: Theme.colors.textSecondary
    }

    AppListView {
        id: list

        objectName: "myPacksList"
        Accessible.name: tab.viewModel.tabTitles[1]
        anchors.fill: parent
        topMargin: Theme.spacing.md
        bottomMargin: Theme.spacing.md
        visible: tab.viewModel.hasMyPacks
        model: tab.viewModel.myPacks
        interactive: true

        delegate: EmojiMyPackCard {
            width: ListView.view.width
            count: list.count
            onRemoveClicked: tab.viewModel.removePack(packId)
            onMoved: (from, to) => tab.viewModel.moveInstalled(from, to)
        }
    }
}
