import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A group's profile, routed ("/group/<id>/profile") or in the shell's right panel: back and
// the more button pinned on top, then one list whose header holds the group's header, actions,
// information, shared media and the members card's top rows, whose rows are the members (made
// as they scroll in: a group may hold very many), and whose footer closes the card and offers
// joining, leaving or dissolving. Routed, the column is centred at most 600 wide.
AppPage {
    id: root

    required property string groupId
    required property var name
    required property var avatar
    required embedded

    objectName: "groupProfilePage"
    viewModel: pageModel
    hasBack: false
    color: Theme.colors.surfaceGrouped
    topBarColor: Theme.colors.surfaceGrouped

    leading: IconButton {
        objectName: "groupProfileBack"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.colors.textPrimary
        tip: "返回"
        onClicked: pageModel.back()
    }
    actions: IconButton {
        objectName: "groupProfileMore"
        anchors.verticalCenter: parent.verticalCenter
        visible: pageModel.moreShown
        icon.source: "qrc:/app/assets/icons/more_horiz.svg"
        icon.color: Theme.colors.textPrimary
        tip: "更多"
        onClicked: {
            if (pageModel.openMoreMenu())
                moreSheet.open()
        }

        Rectangle {
            objectName: "groupProfileMoreDot"
            visible: pageModel.moreDot
            x: parent.width - width - Theme.spacing.xs
            y: Theme.spacing.xs
            width: Theme.groupProfile.moreDotSize
            height: width
            radius: width / 2
            color: Theme.groupProfile.dot
        }
    }

    GroupProfileViewModel {
        id: pageModel

        groupId: root.groupId
        name: root.name
        avatar: root.avatar
        embedded: root.embedded
        onMemberSheetRequested: memberSheet.open()
    }

    AppListView {
        id: list

        objectName: "groupProfileList"
        width: root.embedded ? parent.width : Math.min(parent.width, Theme.groupProfile.routedMaxWidth)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        model: pageModel.memberState === GroupProfileViewModel.Rows ? pageModel.members : null
        // Until the user scrolls, the top stays in view while the header grows (the details
        // and the card's rows arrive after the first layout). Every way of scrolling ends that
        // (a drag, the wheel, the scroll bar, a key): otherwise rows of other heights coming
        // into view would throw the reader back to the top.
        property bool keepsTop: true

        boundsBehavior: Flickable.DragAndOvershootBounds
        // Rows are made as they scroll in but never reused: this Qt hands a pooled row back
        // for the same index without refreshing it, so after the list changed (a search, a
        // reload) the row would show, and act on, another member.
        Accessible.name: "成员"
        onMovementStarted: keepsTop = false
        onMovementEnded: keepsTop = atYBeginning
        onOriginYChanged: {
            if (keepsTop)
                positionViewAtBeginning()
        }
        Keys.onPressed: event => {
            keepsTop = false
            event.accepted = false
        }

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AsNeeded
            onPressedChanged: list.keepsTop = false
        }

        // The list's header, rows and footer cannot be bound components in this Qt (their
        // creation fails), so they reach the page's ids unqualified.
        // qmllint disable unqualified
        header: GroupProfileTop {
            width: ListView.view.width
            profile: pageModel
            onAddMember: addSheet.open()
        }
        delegate: GroupMemberCell {
            width: ListView.view.width
            first: index === 0 && !((list.headerItem as GroupProfileTop)?.cardHasRows ?? false)
            onTapped: pageModel.tapMember(userId)
        }
        footer: GroupProfileBottom {
            width: ListView.view.width
            profile: pageModel
            onLeave: leaveSheet.open()
            onDissolve: dissolveSheet.open()
        }
        // qmllint enable unqualified
    }


    ProfileActionSheet {
        id: moreSheet

        objectName: "groupProfileMoreSheet"

        ProfileActionSheetItem {
            objectName: "groupMenuEdit"
            visible: pageModel.menuEdit
            label: "编辑群组"
            onClicked: {
                moreSheet.close()
                pageModel.editGroup()
            }
        }
        ProfileActionSheetItem {
            objectName: "groupMenuRequests"
            visible: pageModel.joinRequestsShown
            label: "加入请求"
            onClicked: {
                moreSheet.close()
                pageModel.showJoinRequests()
            }
            trailing: AppText {
                objectName: "groupMenuRequestsCount"
                text: pageModel.menuCountText
                font: Theme.groupProfile.menuCount.font
                color: Theme.groupProfile.menuCount.color
            }
        }
        ProfileActionSheetItem {
            objectName: "groupMenuLeave"
            visible: pageModel.menuLeave
            label: "退出群组"
            isDestructive: true
            onClicked: {
                moreSheet.close()
                leaveSheet.open()
            }
        }
        ProfileActionSheetItem {
            objectName: "groupMenuDissolve"
            visible: pageModel.menuDissolve
            label: "解散群组"
            isDestructive: true
            onClicked: {
                moreSheet.close()
                dissolveSheet.open()
            }
        }
    }

    ProfileActionSheet {
        id: leaveSheet

        objectName: "groupLeaveSheet"
        title: pageModel.leaveTitle
        message: "退出后将不再接收此群组的消息"

        ProfileActionSheetItem {
            objectName: "groupLeaveConfirm"
            label: "退出群组"
            isDestructive: true
            onClicked: {
                leaveSheet.close()
                pageModel.leaveGroup()
            }
        }
    }

    ProfileActionSheet {
        id: dissolveSheet

        objectName: "groupDissolveSheet"
        title: pageModel.dissolveTitle
        message: "解散后群组将被永久删除，所有成员将被移出"

        ProfileActionSheetItem {
            objectName: "groupDissolveConfirm"
            label: "解散群组"
            isDestructive: true
            onClicked: {
                dissolveSheet.close()
                pageModel.dissolveGroup()
            }
        }
    }

    GroupMemberSheets {
        id: memberSheet

        profile: pageModel
    }

    AddMemberSheet {
        id: addSheet

        chatId: root.groupId
        onAdded: {
            addSheet.close()
            pageModel.membersAdded()
        }
    }
}
