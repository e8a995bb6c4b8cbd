pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A channel's profile, routed ("/channel/<id>/profile") or in the shell's right panel: back
// and the more button pinned on top, then one scroll with the header, mute and search, the
// information, shared media, the administrators' rows, sharing and reporting, and subscribing.
// Routed, the column is centred at most 600 wide.
AppPage {
    id: root

    required property string channelId
    required property var name
    required property var avatar
    required embedded

    objectName: "channelProfilePage"
    viewModel: pageModel
    hasBack: false
    color: Theme.colors.surfaceGrouped
    topBarColor: Theme.colors.surfaceGrouped

    leading: IconButton {
        objectName: "channelProfileBack"
        anchors.verticalCenter: parent.verticalCenter
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.colors.textPrimary
        tip: "返回"
        onClicked: pageModel.back()
    }
    actions: IconButton {
        objectName: "channelProfileMore"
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
            objectName: "channelProfileMoreDot"
            visible: pageModel.moreDot
            x: parent.width - width - Theme.spacing.xs
            y: Theme.spacing.xs
            width: Theme.channelProfile.moreDotSize
            height: width
            radius: width / 2
            color: Theme.channelProfile.dot
        }
    }

    ChannelProfileViewModel {
        id: pageModel

        channelId: root.channelId
        name: root.name
        avatar: root.avatar
        embedded: root.embedded
    }

    Flickable {
        id: scroller

        objectName: "channelProfileScroller"
        width: root.embedded ? parent.width : Math.min(parent.width, Theme.channelProfile.routedMaxWidth)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        contentHeight: Math.max(sections.height, height + 1)
        boundsBehavior: Flickable.DragAndOvershootBounds

        ChannelProfileSections {
            id: sections

            width: scroller.width
            profile: pageModel
            onReport: reportSheet.open()
        }
    }

    ProfileActionSheet {
        id: moreSheet

        objectName: "channelProfileMoreSheet"

        ProfileActionSheetItem {
            objectName: "channelMenuRequests"
            visible: pageModel.joinRequestsShown
            label: "订阅请求"
            onClicked: {
                moreSheet.close()
                pageModel.showJoinRequests()
            }
            trailing: AppText {
                objectName: "channelMenuRequestsCount"
                text: pageModel.menuCountText
                font: Theme.channelProfile.menuCount.font
                color: Theme.channelProfile.menuCount.color
            }
        }
        ProfileActionSheetItem {
            objectName: "channelMenuLeave"
            visible: pageModel.menuLeave
            label: "取消订阅"
            isDestructive: true
            onClicked: {
                moreSheet.close()
                leaveSheet.open()
            }
        }
        ProfileActionSheetItem {
            objectName: "channelMenuDisband"
            visible: pageModel.menuDisband
            label: "解散频道"
            isDestructive: true
            onClicked: {
                moreSheet.close()
                disbandSheet.open()
            }
        }
    }

    ProfileActionSheet {
        id: leaveSheet

        objectName: "channelLeaveSheet"
        title: pageModel.leaveTitle
        message: "取消订阅后将不再接收此频道的消息"

        ProfileActionSheetItem {
            objectName: "channelLeaveConfirm"
            label: "取消订阅"
            isDestructive: true
            onClicked: {
                leaveSheet.close()
                pageModel.leave()
            }
        }
    }

    ProfileActionSheet {
        id: disbandSheet

        objectName: "channelDisbandSheet"
        title: pageModel.disbandTitle
        message: "解散后所有订阅者将被移除，频道内容将被删除，此操作不可恢复"

        ProfileActionSheetItem {
            objectName: "channelDisbandConfirm"
            label: "解散频道"
            isDestructive: true
            onClicked: {
                disbandSheet.close()
                pageModel.disband()
            }
        }
    }

    ProfileActionSheet {
        id: reportSheet

        objectName: "channelReportSheet"
        title: "举报"

        Repeater {
            model: pageModel.reportReasons

            ProfileActionSheetItem {
                id: reason

                required property string modelData

                objectName: "channelReportReason"
                label: reason.modelData
                onClicked: {
                    reportSheet.close()
                    pageModel.report(reason.modelData)
                }
            }
        }
    }
}
