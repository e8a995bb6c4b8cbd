pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The messages the user collected, newest first, one card each: a tap copies the text or
// opens a collected location on the web map; a swipe towards the start removes a card at once,
// its delete button after asking. Refresh, or a pull on the list, reads them again.
AppPage {
    id: root

    required property string account

    objectName: "favoriteMessagesPage"
    viewModel: pageModel
    title: pageModel.title
    color: Theme.colors.surfaceGrouped
    actions: IconButton {
        objectName: "favoritesRefresh"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/refresh.svg"
        icon.color: Theme.topBarIcon
        tip: "刷新"
        onClicked: pageModel.loadFavorites()
    }

    FavoriteMessagesViewModel {
        id: pageModel

        account: root.account
    }

    AppSpinner {
        objectName: "favoritesLoading"
        anchors.centerIn: parent
        lineWidth: Theme.favorites.pullStroke
        visible: pageModel.busy
    }

    Column {
        objectName: "favoritesEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        visible: !pageModel.busy && pageModel.empty

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.favorites.emptyIconSize
            height: width
            glyph: "favorite_border"
            color: Theme.favorites.emptyIcon
        }
        AppText {
            objectName: "favoritesEmptyTitle"
            width: parent.width
            topPadding: Theme.spacing.md
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "还没有收藏的消息"
            font: Theme.favorites.emptyTitle.font
            color: Theme.favorites.emptyTitle.color
        }
        AppText {
            objectName: "favoritesEmptyHint"
            width: parent.width
            topPadding: Theme.favorites.emptyHintGap
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "长按消息后点击“收藏”即可保存"
            font: Theme.favorites.emptyHint.font
            color: Theme.favorites.emptyHint.color
        }
    }

    AppListView {
        id: list

        objectName: "favoritesList"
        anchors.fill: parent
        visible: !pageModel.busy && !pageModel.empty
        model: pageModel.cards
        spacing: Theme.favorites.cardGap
        topMargin: Theme.favorites.listMargin
        bottomMargin: Theme.favorites.listBottomMargin
        Accessible.name: pageModel.title

        delegate: FavoriteCard {
            id: card

            x: Theme.favorites.listMargin
            width: ListView.view.width - 2 * Theme.favorites.listMargin
            onClicked: pageModel.handleItemTap(card.index)
            onActionRequested: pageModel.handleItemTap(card.index)
            onDeleteRequested: pageModel.confirmRemoveFavorite(card.index)
            onSwipedAway: pageModel.removeFavorite(card.index)

            Connections {
                function onRemoveFailed(cardKey: string) {
                    if (cardKey === card.cardKey)
                        card.swipe.close()
                }

                target: pageModel
            }
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.busy
        lineWidth: Theme.favorites.pullStroke
        onRefresh: pageModel.loadFavorites()
    }
}
