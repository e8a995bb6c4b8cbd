pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.impl
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// A person's profile, routed ("/user/<id>") or in the shell's right panel: the coloured band
// with its pattern behind the scrolling header and sections, and a transparent bar pinned on
// top with back and "编辑" (the own profile) or the more-options sheet. Routed, the column is
// centred at most 600 wide.
AppPage {
    id: root

    required property string userId
    required property var name
    required property var avatar
    required property var chatId
    required embedded

    objectName: "userProfilePage"
    viewModel: profile
    hasTopBar: false
    title: profile.displayName
    color: Theme.userProfile.pageFill

    UserProfileViewModel {
        id: profile

        userId: root.userId
        name: root.name
        avatar: root.avatar
        chatId: root.chatId
        embedded: root.embedded
    }

    Item {
        id: column

        objectName: "userProfileColumn"
        width: root.embedded ? parent.width : Math.min(parent.width, Theme.userProfile.routedMaxWidth)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        clip: true

        Rectangle {
            objectName: "userProfileBand"
            width: parent.width
            height: Theme.userProfile.headerHeight
            gradient: Gradient {
                id: band

                GradientStop {
                    position: 0
                    color: profile.gradient[0]
                }
                GradientStop {
                    position: profile.gradient.length > 2 ? 0.5 : 1
                    color: profile.gradient[1]
                }
                GradientStop {
                    position: 1
                    color: profile.gradient[profile.gradient.length - 1]
                }
            }

            IconImage {
                anchors.fill: parent
                source: "qrc:/app/assets/images/backgrounds/bg5.svg"
                sourceSize.width: width
                fillMode: Image.PreserveAspectCrop
                color: Theme.userProfile.onHeader
                opacity: Theme.userProfile.patternOpacity
            }
        }

        // The bar stays see-through over the band, yet nothing scrolls beneath it.
        Flickable {
            id: scroller

            objectName: "userProfileScroller"
            anchors.fill: parent
            anchors.topMargin: Theme.userProfile.barHeight
            contentHeight: content.height
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true

            Column {
                id: content

                width: scroller.width
                bottomPadding: Theme.userProfile.endGap
                spacing: Theme.userProfile.sectionGap

                UserProfileHeader {
                    width: parent.width
                    profile: profile
                }
                UserProfileSections {
                    width: parent.width
                    profile: profile
                    onBlockTapped: {
                        if (profile.isBlocked)
                            profile.unblock()
                        else
                            blockSheet.open()
                    }
                }
            }
        }

        Item {
            objectName: "userProfileBar"
            width: parent.width
            height: Theme.userProfile.barHeight

            IconButton {
                objectName: "userProfileBack"
                x: Theme.spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/app/assets/icons/arrow_back.svg"
                tip: "返回"
                icon.color: Theme.userProfile.onHeader
                onClicked: profile.back()
            }
            AppTextButton {
                objectName: "userProfileEdit"
                x: parent.width - width - Theme.spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                visible: profile.isCurrentUser
                text: "编辑"
                foreground: Theme.userProfile.onHeader
                onClicked: profile.editOwnProfile()
            }
            IconButton {
                objectName: "userProfileMore"
                x: parent.width - width - Theme.spacing.xs
                anchors.verticalCenter: parent.verticalCenter
                visible: !profile.isCurrentUser
                icon.source: "qrc:/app/assets/icons/more_vert.svg"
                tip: "更多"
                icon.color: Theme.userProfile.onHeader
                onClicked: moreSheet.open()
            }
        }
    }

    UserProfileMoreSheet {
        id: moreSheet

        profile: profile
        onEditRemark: remarkDialog.openWith(profile.remark)
        onShare: shareSheet.open()
        onClearHistory: clearSheet.open()
    }

    ProfileActionSheet {
        id: blockSheet

        objectName: "userProfileBlockSheet"
        variant: "user"
        title: profile.blockQuestion
        message: "屏蔽后将无法收到对方的消息"

        ProfileActionSheetItem {
            objectName: "userProfileBlockConfirm"
            label: "屏蔽"
            isDestructive: true
            onClicked: {
                blockSheet.close()
                profile.block()
            }
        }
    }

    ProfileActionSheet {
        id: clearSheet

        objectName: "userProfileClearSheet"
        variant: "user"
        title: profile.clearQuestion
        message: "此操作无法撤销"

        ProfileActionSheetItem {
            objectName: "userProfileClearMine"
            label: "仅为我清空"
            isDestructive: true
            onClicked: {
                clearSheet.close()
                profile.clearChatHistory(false)
            }
        }
        ProfileActionSheetItem {
            objectName: "userProfileClearBoth"
            label: "为双方清空"
            isDestructive: true
            onClicked: {
                clearSheet.close()
                profile.clearChatHistory(true)
            }
        }
    }

    UserProfileShareSheet {
        id: shareSheet

        profile: profile
        onSendCard: friendSelector.open()
    }

    FriendSelectorSheet {
        id: friendSelector

        objectName: "userProfileFriendSelector"
        onSelected: (id, name) => {
            friendSelector.close()
            profile.sendContactCard(id, name)
        }
    }

    UserProfileRemarkDialog {
        id: remarkDialog

        profile: profile
        onSaved: text => profile.saveRemark(text)
    }
}
