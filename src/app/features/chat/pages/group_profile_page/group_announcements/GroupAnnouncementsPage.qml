pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The announcements of a group, newest as the server orders them, a page at a time; its
// administrators publish, edit and delete them. A pull reloads them, as do the socket's
// announcement events of this group.
AppPage {
    id: root

    required property string chatId

    objectName: "groupAnnouncementsPage"
    viewModel: pageModel
    title: "群公告"
    centerTitle: true
    color: Theme.colors.surfaceGrouped
    actions: IconButton {
        objectName: "announcementAdd"
        anchors.verticalCenter: parent.verticalCenter
        visible: pageModel.canManage
        icon.source: "qrc:/app/assets/icons/add.svg"
        icon.color: Theme.topBarIcon
        tip: "发布公告"
        onClicked: pageModel.publish()
    }

    GroupAnnouncementsViewModel {
        id: pageModel

        chatId: root.chatId
    }

    AppSpinner {
        objectName: "announcementsLoading"
        anchors.centerIn: parent
        visible: pageModel.loading
    }

    Column {
        objectName: "announcementsEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.md
        visible: pageModel.empty

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.groups.emptyIconSize
            height: width
            glyph: "campaign"
            color: Theme.colors.textSecondary
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无群公告"
            color: Theme.colors.textSecondary
        }
        PrimaryButton {
            objectName: "announcementPublish"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pageModel.canManage
            text: "发布公告"
            onClicked: pageModel.publish()
        }
    }

    Flickable {
        id: list

        objectName: "announcementsList"
        anchors.fill: parent
        visible: !pageModel.empty && !pageModel.loading
        clip: true
        contentHeight: cards.implicitHeight
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: cards

            x: Theme.spacing.lg
            width: list.width - 2 * Theme.spacing.lg
            topPadding: Theme.spacing.md
            bottomPadding: Theme.spacing.xl
            spacing: Theme.spacing.md

            Repeater {
                model: pageModel.items

                GroupAnnouncementCard {
                    required property int index

                    width: cards.width
                    canManage: pageModel.canManage
                    onEditRequested: pageModel.edit(index)
                    onDeleteRequested: pageModel.remove(index)
                }
            }
            // The loading row: once drawn, it asks for the next page.
            Item {
                readonly property bool drawn: pageModel.canLoadMore && list.visible

                objectName: "announcementsMore"
                width: cards.width
                height: Theme.spacing.xxl * 2
                visible: pageModel.hasMore
                onDrawnChanged: if (drawn) pageModel.loadMore()

                AppSpinner {
                    anchors.centerIn: parent
                    color: Theme.groups.accent
                }
            }
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.fetching
        onRefresh: pageModel.refresh()
    }
}
