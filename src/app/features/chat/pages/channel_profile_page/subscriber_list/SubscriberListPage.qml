pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A channel's subscribers: the search field, then a spinner while loading, "加载失败", the
// empty or no-match text, or one card per subscriber that opens their profile.
AppPage {
    id: root

    required property string channelId

    objectName: "subscriberListPage"
    viewModel: pageModel
    title: "订阅者"
    centerTitle: true
    color: Theme.colors.surfaceGrouped
    topBarColor: Theme.colors.surfaceGrouped

    SubscriberListViewModel {
        id: pageModel

        channelId: root.channelId
    }

    AppTextField {
        id: searchField

        objectName: "subscriberSearchField"
        x: Theme.spacing.lg
        y: Theme.spacing.sm
        width: parent.width - 2 * Theme.spacing.lg
        leadingGlyph: "search"
        placeholderText: "搜索订阅者"
        inputMethodHints: Qt.ImhNoPredictiveText
        text: pageModel.searchText
        onTextEdited: pageModel.searchText = text
    }

    Item {
        id: body

        anchors.top: searchField.bottom
        anchors.topMargin: Theme.spacing.sm
        width: parent.width
        anchors.bottom: parent.bottom

        AppSpinner {
            objectName: "subscribersLoading"
            anchors.centerIn: parent
            visible: pageModel.body === SubscriberListViewModel.Loading
            width: Theme.profile.loadingRingSize
            height: width
        }

        Column {
            objectName: "subscribersState"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacing.xl
            visible: pageModel.body === SubscriberListViewModel.Failed
                     || pageModel.body === SubscriberListViewModel.Empty
            spacing: Theme.spacing.md

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.channelProfile.emptyIconSize
                height: width
                glyph: pageModel.body === SubscriberListViewModel.Failed ? "error_outline" : "group"
                color: Theme.channelProfile.subtle
            }
            AppText {
                objectName: "subscribersStateText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: pageModel.stateText
                font: Theme.bodyMedium.font
                color: Theme.channelProfile.subtle
            }
        }

        AppListView {
            objectName: "subscriberList"
            anchors.fill: parent
            visible: pageModel.body === SubscriberListViewModel.Rows
            model: pageModel.subscribers
            bottomMargin: Theme.spacing.md
            spacing: Theme.spacing.sm
            boundsBehavior: Flickable.DragAndOvershootBounds
            Accessible.name: "订阅者"

            delegate: SubscriberCard {
                width: ListView.view.width
                onTapped: userId => pageModel.openProfile(userId)
            }
        }
    }
}
