pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The emoji panel its hosts embed (the composer's popup, and later the moments and the status
// picker): the animated emoji, the favourites and one tab per installed pack. Every pick
// reaches the host as `selected(code, isAnimated)`. Until the first load it is a box of its
// height with a progress indicator.
Item {
    id: panel

    // A host that frames the panel (a popup with rounded corners) gives its fill and corners;
    // an embedded panel is a plain band under a separator line.
    property color fill: Theme.colors.surface
    property real radius: 0

    signal selected(string code, bool isAnimated)

    implicitWidth: 380
    implicitHeight: 360

    EmojiPickerPanelModel {
        id: viewModel
        onSelected: (code, isAnimated) => panel.selected(code, isAnimated)
        onPageRequested: (index, animated) => pages.show(index, animated)
    }

    AppSpinner {
        objectName: "emojiPanelProgress"
        anchors.centerIn: parent
        visible: !viewModel.loaded
    }

    Rectangle {
        objectName: "emojiPanelContent"
        anchors.fill: parent
        visible: viewModel.loaded
        color: panel.fill
        radius: panel.radius

        Rectangle {
            width: parent.width
            height: 0.5
            visible: panel.radius <= 0
            color: Theme.colors.separator
        }

        Column {
            anchors.fill: parent

            Item {
                id: topBar
                width: parent.width
                height: 42

                IconButton {
                    id: storeButton
                    objectName: "emojiStoreButton"
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/app/assets/icons/storefront.svg"
                    tip: "表情商店"
                    onClicked: viewModel.openStore(EmojiPickerPanelModel.StoreShop)
                }

                ListView {
                    id: tabStrip
                    objectName: "emojiTabStrip"
                    anchors.left: storeButton.right
                    anchors.right: backspaceButton.left
                    anchors.leftMargin: Theme.spacing.xs
                    anchors.rightMargin: Theme.spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    orientation: ListView.Horizontal
                    spacing: Theme.spacing.xs
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: viewModel.tabs
                    currentIndex: viewModel.currentIndex
                    highlightFollowsCurrentItem: false
                    onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

                    delegate: EmojiPanelTabButton {
                        required property int index
                        objectName: "emojiTab" + index
                        selected: index === viewModel.currentIndex
                        onClicked: viewModel.selectTab(index)
                    }
                }

                IconButton {
                    id: backspaceButton
                    objectName: "emojiBackspaceButton"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacing.xs
                    anchors.verticalCenter: parent.verticalCenter
                    icon.source: "qrc:/app/assets/icons/backspace.svg"
                    tip: "删除"
                    onClicked: viewModel.backspace()
                }
            }

            EmojiStoreEntryBar {
                x: Theme.spacing.sm
                width: parent.width - 2 * Theme.spacing.sm
                height: 30
                onShopRequested: viewModel.openStore(EmojiPickerPanelModel.StoreShop)
                onMinePacksRequested: viewModel.openStore(EmojiPickerPanelModel.StoreMine)
            }

            Item {
                width: parent.width
                height: Theme.spacing.xs
            }

            Rectangle {
                width: parent.width
                height: 0.5
                color: Theme.colors.separator
            }

            ListView {
                id: pages
                objectName: "emojiPages"
                width: parent.width
                height: parent.height - topBar.height - 30 - Theme.spacing.xs - 0.5
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: count > 1
                model: viewModel.tabs
                cacheBuffer: 0
                // A swipe settles on a page: that tab is selected.
                onMovementEnded: viewModel.pageSwiped(indexAt(contentX + width / 2, height / 2))

                function show(index, animated) {
                    slide.stop();
                    if (animated && Motion.enabled) {
                        slide.to = index * width;
                        slide.start();
                    } else {
                        positionViewAtIndex(index, ListView.Beginning);
                    }
                }

                NumberAnimation {
                    id: slide
                    target: pages
                    property: "contentX"
                    duration: Motion.duration(200)
                    easing.type: Easing.OutCubic
                }

                delegate: EmojiGridPage {
                    required property int index
                    required property string tabName
                    required property var cells
                    objectName: "emojiPage" + index
                    width: pages.width
                    height: pages.height
                    panelModel: viewModel
                    current: index === viewModel.currentIndex
                    model: cells
                    Accessible.name: tabName
                }
            }
        }
    }
}
