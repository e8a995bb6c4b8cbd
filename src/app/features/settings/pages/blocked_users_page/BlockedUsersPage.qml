pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The users the signed-in user has blocked, each with a button to unblock them after a
// confirmation; a note when there are none.
AppPage {
    id: root

    objectName: "blockedUsersPage"
    viewModel: pageModel
    title: pageModel.texts.blocked_users ?? ""
    centerTitle: true
    color: Theme.privacy.blockedBackground
    topBarColor: Theme.privacy.blockedBar

    BlockedUsersViewModel {
        id: pageModel
    }

    AppSpinner {
        objectName: "blockedLoading"
        anchors.centerIn: parent
        visible: pageModel.loading
    }

    AppListView {
        id: list

        objectName: "blockedList"
        anchors.fill: parent
        visible: !pageModel.loading && !pageModel.empty
        topMargin: Theme.privacy.blockedListPadding
        bottomMargin: Theme.privacy.blockedListPadding
        spacing: Theme.privacy.blockedCardGap
        model: pageModel.users
        Accessible.name: root.title

        delegate: BlockedUserCard {
            width: list.width
            unblockText: pageModel.texts.unblock ?? ""
            onUnblock: position => pageModel.unblock(position)
        }
    }

    Column {
        objectName: "blockedEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        visible: !pageModel.loading && pageModel.empty
        spacing: Theme.spacing.sm

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.privacy.emptyIconSize
            height: width
            glyph: "block"
            color: Theme.colors.textSecondary
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: pageModel.texts.no_blocked_users ?? ""
            font.pixelSize: Theme.privacy.blockedTitleSize
            color: Theme.colors.textSecondary
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: pageModel.texts.blocked_users_hint ?? ""
            font.pixelSize: Theme.privacy.blockedHandleSize
            color: Theme.colors.textSecondary
        }
    }
}
