pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The requests waiting to join a group (or subscribe to a channel): a spinner while loading,
// the failure with "重试", the empty text, or one card per request with reject and approve.
// Pulling the list down at its top loads again.
AppPage {
    id: root

    required property string chatId
    required property bool isChannel

    objectName: "joinRequestsPage"
    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    color: Theme.colors.surfaceGrouped
    topBarColor: Theme.colors.surfaceGrouped

    JoinRequestsViewModel {
        id: pageModel

        chatId: root.chatId
        isChannel: root.isChannel
    }

    AppSpinner {
        objectName: "joinRequestsLoading"
        anchors.centerIn: parent
        visible: pageModel.body === JoinRequestsViewModel.Loading
        width: Theme.profile.loadingRingSize
        height: width
    }

    Column {
        objectName: "joinRequestsError"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        visible: pageModel.body === JoinRequestsViewModel.Error
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.groupProfile.emptyIconSize
            height: width
            glyph: "error_outline"
            color: Theme.groupProfile.subtle
        }
        AppText {
            objectName: "joinRequestsErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: pageModel.errorText
            font: Theme.bodyMedium.font
            color: Theme.groupProfile.subtle
        }
        AppButton {
            objectName: "joinRequestsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            onClicked: pageModel.load()
        }
    }

    Column {
        objectName: "joinRequestsEmpty"
        anchors.centerIn: parent
        visible: pageModel.body === JoinRequestsViewModel.Empty
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.groupProfile.emptyIconSize
            height: width
            glyph: "check_circle_outline"
            color: Theme.groupProfile.subtle
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无待审批的请求"
            font: Theme.bodyMedium.font
            color: Theme.groupProfile.subtle
        }
    }

    AppListView {
        id: list

        objectName: "joinRequestsList"
        anchors.fill: parent
        visible: pageModel.body === JoinRequestsViewModel.Cards
        model: pageModel.requests
        topMargin: Theme.spacing.md
        bottomMargin: Theme.spacing.md
        spacing: Theme.spacing.sm
        boundsBehavior: Flickable.DragAndOvershootBounds
        Accessible.name: pageModel.title

        delegate: JoinRequestCard {
            width: ListView.view.width
            onReview: (requestId, approve) => pageModel.review(requestId, approve)
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.busy
        onRefresh: pageModel.load()
    }
}
