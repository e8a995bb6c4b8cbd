pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// The friend requests received and sent: the summary, the filter, then the first load's
// progress, the load error, the filter's empty text or the request cards, and a reload failure
// last. Pulling the list down at its top reloads. In the desktop panel (`closable`), the
// leading arrow asks the panel to close.
AppPage {
    id: root

    required property bool closable

    viewModel: pageModel
    title: "好友申请"
    hasBack: !closable
    color: Theme.colors.surfaceGrouped
    topBarColor: Theme.colors.surfaceGrouped

    leading: IconButton {
        objectName: "friendRequestsClose"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.closable
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.colors.accent
        tip: "关闭"
        onClicked: root.closeRequested()
    }

    FriendRequestsViewModel {
        id: pageModel

        objectName: "friendRequestsViewModel"
    }

    Flickable {
        id: list

        objectName: "friendRequestList"
        anchors.fill: parent
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
        }

        Column {
            id: content

            x: Theme.spacing.lg
            width: list.width - 2 * Theme.spacing.lg
            topPadding: Theme.spacing.md
            bottomPadding: Theme.spacing.xl
            spacing: Theme.spacing.md

            RequestSummary {
                objectName: "requestSummary"
                width: parent.width
                pending: pageModel.pending
                text: pageModel.summaryText
            }

            FilterBar {
                objectName: "requestFilter"
                width: parent.width
                selected: pageModel.filter
                onChosen: filter => pageModel.filter = filter
            }

            Item {
                objectName: "requestsLoading"
                width: parent.width
                height: Theme.contacts.loadingHeight
                visible: pageModel.body === FriendRequestsViewModel.Loading

                AppSpinner {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                }
            }

            RequestsErrorState {
                objectName: "requestsError"
                width: parent.width
                visible: pageModel.body === FriendRequestsViewModel.Error
                text: pageModel.errorText
                onRetry: pageModel.load()
            }

            RequestsEmptyState {
                objectName: "requestsEmpty"
                width: parent.width
                visible: pageModel.body === FriendRequestsViewModel.Empty
                title: pageModel.emptyTitle
                text: pageModel.emptyText
            }

            Column {
                width: parent.width
                visible: pageModel.body === FriendRequestsViewModel.Cards
                spacing: Theme.spacing.sm

                Repeater {
                    model: pageModel.cards

                    FriendRequestCard {
                        width: parent.width
                        onAccept: pageModel.accept(requestId)
                        onReject: pageModel.reject(requestId)
                    }
                }
            }

            InlineError {
                objectName: "requestsInlineError"
                width: parent.width
                visible: pageModel.inlineError
                text: pageModel.errorText
            }
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.loading
        onRefresh: pageModel.load()
    }
}
