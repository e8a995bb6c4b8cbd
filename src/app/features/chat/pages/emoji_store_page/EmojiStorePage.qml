pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The emoji store: the sticker-pack shop, the user's packs and the custom emoji, on three tabs.
// Opened on `initialTab` (0 the shop, 1 the user's packs, 2 the custom emoji; anything else
// the shop); its opener reloads its own collections once it closes.
AppPage {
    id: page

    required property int initialTab

    objectName: "emojiStorePage"
    viewModel: vm
    title: vm.title
    color: Theme.colors.canvas

    EmojiStoreViewModel {
        id: vm

        initialTab: page.initialTab
        embedded: page.embedded
        onDetailActionDone: detailSheet.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppTabBar {
            objectName: "storeTabs"
            Layout.fillWidth: true
            titles: vm.tabTitles
            currentIndex: vm.currentTab
            onCurrentIndexChanged: vm.currentTab = currentIndex
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            AppSpinner {
                objectName: "storeLoading"
                anchors.centerIn: parent
                width: 32
                height: 32
                visible: vm.loading
            }

            StackLayout {
                anchors.fill: parent
                visible: !vm.loading
                currentIndex: vm.currentTab

                EmojiStoreShopTab {
                    viewModel: vm
                    onPackOpened: detailSheet.open()
                }
                EmojiStoreMyPacksTab {
                    viewModel: vm
                }
                EmojiStoreCustomTab {
                    viewModel: vm
                    onPickRequested: pictureDialog.open()
                }
            }
        }
    }

    EmojiPackDetailSheet {
        id: detailSheet

        viewModel: vm
    }

    AvatarFileDialog {
        id: pictureDialog

        objectName: "customEmojiFileDialog"
        title: "选择图片"
        onAccepted: vm.pickCustomEmoji(selectedFile)
    }
}
