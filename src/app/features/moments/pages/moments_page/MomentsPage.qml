pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// The moments square: a two-column waterfall of moment cards under the bar with the title,
// publish, the bell and search. Pull down to refresh; the next page loads as the end nears.
// A card opens its moment; a long press or a right click opens its menu at the pointer.
AppPage {
    id: root

    // In the desktop shell: the entries fill the right panel instead of pushing pages.
    required property bool isDesktop
    required property bool showBack

    objectName: "momentsPage"
    viewModel: pageModel
    hasTopBar: false
    hasBack: root.showBack
    color: Theme.moments.pageFill

    MomentsViewModel {
        id: pageModel

        objectName: "momentsViewModel"

        isDesktop: root.isDesktop
        embedded: root.embedded
    }
    MomentMenuHost {
        id: menuHost

        blurSource: root
    }

    MomentsTopBar {
        id: bar

        width: parent.width
        z: 1
        title: pageModel.title
        showBack: root.showBack
        hasUnread: pageModel.notificationCount > 0
        onBack: root.goBack()
        onPublish: pageModel.publish(Theme.dark)
        onNotifications: pageModel.openNotifications()
        onSearch: pageModel.openSearch()
    }

    Flickable {
        id: feed

        objectName: "momentsFeed"
        y: bar.height
        width: parent.width
        height: parent.height - bar.height
        contentWidth: width
        contentHeight: content.height
        clip: true
        Accessible.name: pageModel.title
        onContentYChanged: pageModel.scrolled(feed.contentHeight - feed.contentY - feed.height)
        onContentHeightChanged: pageModel.scrolled(feed.contentHeight - feed.contentY - feed.height)

        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content

            width: feed.width
            topPadding: Theme.moments.gap

            Item {
                id: grid

                objectName: "momentsGrid"
                x: Theme.moments.feedMargin
                width: parent.width - 2 * Theme.moments.feedMargin
                height: layout.contentHeight
                visible: !pageModel.showEmpty

                MasonryLayout {
                    id: layout

                    model: pageModel.cards
                    idRole: "momentId"
                    columns: 2
                    spacing: Theme.moments.gap
                    width: grid.width
                }
                Repeater {
                    objectName: "momentCards"
                    model: pageModel.cards

                    WaterfallMomentCard {
                        id: card

                        required property string momentId

                        objectName: "momentCard_" + momentId
                        width: layout.columnWidth
                        shownTop: feed.contentY - feed.height
                        shownBottom: feed.contentY + 2 * feed.height
                        onLiked: pageModel.like(card.momentId)
                        onTapped: pageModel.open(card.record)
                        onLongPressed: at => menuHost.open(card.record, at)
                        Component.onCompleted: layout.add(card.momentId, card)
                    }
                }
            }

            Column {
                objectName: "momentsEmpty"
                width: parent.width
                height: feed.height
                visible: pageModel.showEmpty
                topPadding: Math.max(0, (feed.height - implicitHeight) / 2)
                spacing: Theme.spacing.md

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.moments.emptyIconSize
                    height: width
                    glyph: "article"
                    color: Theme.moments.emptyIcon
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "暂无动态"
                    font: Theme.moments.empty.font
                    color: Theme.moments.empty.color
                }
            }

            MomentsLoadMore {
                width: parent.width
                height: implicitHeight
                state: pageModel.loadMore
            }

            Item {
                width: parent.width
                height: Theme.moments.endSpacer
            }
        }
    }

    PullToRefresh {
        target: feed
        loading: pageModel.refreshing
        onRefresh: pageModel.pullRefresh()
    }
}
