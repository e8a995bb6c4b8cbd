import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The top of a group's profile, above its member rows: the header (the inputs' avatar and
// name, the member and online lines), mute, search and announcements, the description and
// handle, the shared media and the QR code, the members' heading and the top of the members
// card (add, join requests, the search field, or the list's state).
Column {
    id: top

    required property GroupProfileViewModel profile
    readonly property bool stateShown: top.profile.memberState !== GroupProfileViewModel.Rows
    // The card's top holds rows: the first member row is not the card's first.
    readonly property bool cardHasRows: cardRows.shownRows.length > 0

    signal addMember

    topPadding: Theme.spacing.md
    spacing: Theme.spacing.lg

    Column {
        width: parent.width
        spacing: Theme.spacing.xs

        AvatarWidget {
            objectName: "groupProfileAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            name: top.profile.headerName
            avatarUrl: top.profile.avatarUrl
            userId: top.profile.groupId
            size: Theme.groupProfile.headerAvatarSize
            borderRadius: Theme.groupProfile.headerAvatarRadius
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.xs
            topPadding: Theme.spacing.sm

            AppText {
                objectName: "groupProfileName"
                width: Math.min(implicitWidth, top.width - 2 * Theme.spacing.xl)
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: top.profile.headerName
                font: Theme.groupProfile.name.font
                color: Theme.groupProfile.name.color
            }
            OfficialBadge {
                anchors.verticalCenter: parent.verticalCenter
                visible: top.profile.isOfficial
                size: Theme.groupProfile.officialBadgeSize
            }
        }
        AppText {
            objectName: "groupProfileSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: top.profile.subtitle
            font: Theme.groupProfile.subtitle.font
            color: Theme.groupProfile.subtitle.color
        }
        AppText {
            objectName: "groupProfileOnline"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: top.profile.onlineText
            font: Theme.groupProfile.subtitle.font
            color: Theme.groupProfile.online
        }
    }

    Row {
        x: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.md

        ProfileActionButton {
            objectName: "groupMuteButton"
            width: (parent.width - 2 * parent.spacing) / 3
            glyph: top.profile.isMuted ? "notifications_active" : "notifications_off"
            label: top.profile.isMuted ? "取消静音" : "静音"
            isDestructive: top.profile.isMuted
            onTapped: top.profile.toggleMute()
        }
        ProfileActionButton {
            objectName: "groupSearchButton"
            width: (parent.width - 2 * parent.spacing) / 3
            glyph: "search"
            label: "搜索"
            onTapped: top.profile.searchMessages()
        }
        ProfileActionButton {
            objectName: "groupAnnouncementsButton"
            width: (parent.width - 2 * parent.spacing) / 3
            glyph: "megaphone"
            label: "公告"
            onTapped: top.profile.openAnnouncements()
        }
    }

    ProfileSection {
        objectName: "groupInfoSection"
        width: parent.width

        ProfileInfoCell {
            objectName: "groupDescriptionRow"
            label: "简介"
            value: top.profile.description
        }
        ProfileInfoCell {
            objectName: "groupHandleRow"
            visible: top.profile.handle.length > 0
            label: "群组号"
            value: top.profile.handle
            valueColor: Theme.colors.accent
            tappable: true
            onTapped: top.profile.copyHandle()
        }
    }

    ProfileSection {
        objectName: "groupMediaSection"
        width: parent.width

        ProfileCell {
            objectName: "groupMediaRow"
            glyph: "photo"
            iconColor: Theme.colors.accent
            title: "照片和视频"
            tappable: true
            onTapped: top.profile.showMediaList(title, "media")
            trailing: ProfileCountTrailing { text: String(top.profile.mediaCount) }
        }
        ProfileCell {
            objectName: "groupFilesRow"
            glyph: "insert_drive_file"
            iconColor: Theme.colors.accent
            title: "文件"
            tappable: true
            onTapped: top.profile.showMediaList(title, "file")
            trailing: ProfileCountTrailing { text: String(top.profile.fileCount) }
        }
        ProfileCell {
            objectName: "groupLinksRow"
            glyph: "link"
            iconColor: Theme.colors.accent
            title: "链接"
            tappable: true
            onTapped: top.profile.showMediaList(title, "link")
            trailing: ProfileCountTrailing { text: String(top.profile.linkCount) }
        }
        ProfileCell {
            objectName: "groupVoiceRow"
            glyph: "mic"
            iconColor: Theme.colors.accent
            title: "语音消息"
            tappable: true
            onTapped: top.profile.showMediaList(title, "voice")
            trailing: ProfileCountTrailing { text: String(top.profile.voiceCount) }
        }
        ProfileCell {
            objectName: "groupQrRow"
            visible: top.profile.qrRowShown
            glyph: "qr_code"
            iconColor: Theme.colors.accent
            title: "群二维码"
            tappable: true
            onTapped: top.profile.showGroupQrCode()
            trailing: ProfileArrowTrailing {}
        }
    }

    Item {
        x: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.xl
        height: searchToggle.height

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.spacing.sm
            text: "成员"
            font: Theme.groupProfile.sectionLabel.font
            color: Theme.groupProfile.sectionLabel.color
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.spacing.xs

            AppText {
                objectName: "groupMemberCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: top.profile.memberCountText
                font: Theme.groupProfile.sectionLabel.font
                color: Theme.groupProfile.sectionLabel.color
            }
            IconButton {
                id: searchToggle

                objectName: "groupMemberSearchToggle"
                icon.source: top.profile.memberSearchShown ? "qrc:/app/assets/icons/close.svg"
                                                           : "qrc:/app/assets/icons/search.svg"
                icon.color: Theme.colors.textSecondary
                tip: top.profile.memberSearchShown ? "关闭搜索" : "搜索成员"
                onClicked: top.profile.toggleMemberSearch()
            }
        }
    }

    // The members card's top: its rows lie under it in the list, its end in the footer.
    Item {
        width: parent.width
        height: cardRows.implicitHeight

        Rectangle {
            x: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            height: parent.height
            radius: Theme.profile.sectionRadius
            color: Theme.profile.sectionFill

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: Math.min(parent.radius, parent.height)
                color: parent.color
            }

            DividedColumn {
                id: cardRows

                width: parent.width
                dividerIndent: Theme.spacing.lg

                ProfileCell {
                    objectName: "groupAddMemberRow"
                    visible: top.profile.addMemberShown
                    glyph: "person_add"
                    iconColor: Theme.colors.accent
                    title: "添加成员"
                    titleColor: Theme.colors.accent
                    tappable: true
                    onTapped: top.addMember()
                }
                ProfileCell {
                    objectName: "groupJoinRequestsRow"
                    visible: top.profile.joinRequestsShown
                    glyph: "inbox"
                    iconColor: Theme.groupProfile.requestsIcon
                    title: "加入请求"
                    tappable: true
                    onTapped: top.profile.showJoinRequests()
                    trailing: JoinRequestCountBadge { counter: top.profile.pendingCount }
                }
                Item {
                    visible: top.profile.memberSearchShown
                    width: parent.width
                    height: visible ? searchField.height + 2 * Theme.spacing.sm : 0

                    AppTextField {
                        id: searchField

                        objectName: "groupMemberSearchField"
                        x: Theme.spacing.md
                        width: parent.width - 2 * Theme.spacing.md
                        anchors.verticalCenter: parent.verticalCenter
                        leadingGlyph: "search"
                        placeholderText: "搜索成员昵称或用户名"
                        inputMethodHints: Qt.ImhNoPredictiveText
                        text: top.profile.memberSearchText
                        onTextEdited: top.profile.memberSearchText = text
                        onVisibleChanged: {
                            if (visible)
                                forceActiveFocus()
                        }
                    }
                    IconButton {
                        objectName: "groupMemberSearchClear"
                        visible: top.profile.clearShown
                        x: searchField.x + searchField.width - width
                        anchors.verticalCenter: parent.verticalCenter
                        icon.source: "qrc:/app/assets/icons/close.svg"
                        icon.color: Theme.colors.textSecondary
                        tip: "清除"
                        onClicked: top.profile.clearMemberSearch()
                    }
                }
                Item {
                    objectName: "groupMemberState"
                    visible: top.stateShown
                    width: parent.width
                    height: visible ? Theme.groupProfile.emptyIconSize + 2 * Theme.spacing.md : 0

                    AppSpinner {
                        objectName: "groupMembersLoading"
                        anchors.centerIn: parent
                        visible: top.profile.memberState === GroupProfileViewModel.Loading
                        width: Theme.profile.loadingRingSize
                        height: width
                    }
                    AppText {
                        objectName: "groupMemberStateText"
                        anchors.centerIn: parent
                        visible: !(top.profile.memberState === GroupProfileViewModel.Loading)
                        text: top.profile.memberState === GroupProfileViewModel.Failed ? "加载失败"
                              : top.profile.memberState === GroupProfileViewModel.NoMatch ? "未找到成员" : "暂无成员"
                        font: Theme.bodyMedium.font
                        color: Theme.groupProfile.subtle
                    }
                }
            }
        }
    }
}
