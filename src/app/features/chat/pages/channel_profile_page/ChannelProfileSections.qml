import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The scrolling column of a channel's profile: the header (the inputs' avatar and name, the
// subscriber count), mute and search, the description and handle, the shared media, the
// administrators' rows, sharing and reporting, and "订阅频道" for those not subscribed.
Column {
    id: sections

    required property ChannelProfileViewModel profile

    signal report

    topPadding: Theme.spacing.md
    bottomPadding: Theme.spacing.xl
    spacing: Theme.spacing.lg

    Column {
        width: parent.width
        spacing: Theme.spacing.xs

        AvatarWidget {
            objectName: "channelProfileAvatar"
            anchors.horizontalCenter: parent.horizontalCenter
            name: sections.profile.headerName
            avatarUrl: sections.profile.avatarUrl
            userId: sections.profile.channelId
            size: Theme.channelProfile.headerAvatarSize
            borderRadius: Theme.channelProfile.headerAvatarRadius
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.spacing.xs
            topPadding: Theme.spacing.sm

            AppText {
                objectName: "channelProfileName"
                width: Math.min(implicitWidth, sections.width - 2 * Theme.spacing.xl)
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: sections.profile.headerName
                font: Theme.channelProfile.name.font
                color: Theme.channelProfile.name.color
            }
            OfficialBadge {
                anchors.verticalCenter: parent.verticalCenter
                visible: sections.profile.isOfficial
                size: Theme.channelProfile.officialBadgeSize
            }
        }
        AppText {
            objectName: "channelProfileSubtitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: sections.profile.subtitle
            font: Theme.channelProfile.subtitle.font
            color: Theme.channelProfile.subtitle.color
        }
    }

    Row {
        x: Theme.spacing.lg
        width: parent.width - 2 * Theme.spacing.lg
        spacing: Theme.spacing.md

        ProfileActionButton {
            objectName: "channelMuteButton"
            width: (parent.width - parent.spacing) / 2
            glyph: sections.profile.isMuted ? "notifications_active" : "notifications_off"
            label: sections.profile.isMuted ? "取消静音" : "静音"
            isDestructive: sections.profile.isMuted
            onTapped: sections.profile.toggleMute()
        }
        ProfileActionButton {
            objectName: "channelSearchButton"
            width: (parent.width - parent.spacing) / 2
            glyph: "search"
            label: "搜索"
            onTapped: sections.profile.searchMessages()
        }
    }

    ProfileSection {
        objectName: "channelInfoSection"
        width: parent.width

        ProfileInfoCell {
            objectName: "channelDescriptionRow"
            label: "简介"
            value: sections.profile.description
        }
        ProfileInfoCell {
            objectName: "channelHandleRow"
            visible: sections.profile.handle.length > 0
            label: "频道号"
            value: sections.profile.handle
            valueColor: Theme.colors.accent
            tappable: true
            onTapped: sections.profile.copyHandle()
        }
    }

    ProfileSection {
        objectName: "channelMediaSection"
        width: parent.width

        ProfileCell {
            objectName: "channelMediaRow"
            glyph: "photo"
            iconColor: Theme.colors.accent
            title: "照片和视频"
            tappable: true
            onTapped: sections.profile.showMediaList(title, "media")
            trailing: ProfileCountTrailing { text: String(sections.profile.mediaCount) }
        }
        ProfileCell {
            objectName: "channelFilesRow"
            glyph: "insert_drive_file"
            iconColor: Theme.colors.accent
            title: "文件"
            tappable: true
            onTapped: sections.profile.showMediaList(title, "file")
            trailing: ProfileCountTrailing { text: String(sections.profile.fileCount) }
        }
        ProfileCell {
            objectName: "channelLinksRow"
            glyph: "link"
            iconColor: Theme.colors.accent
            title: "链接"
            tappable: true
            onTapped: sections.profile.showMediaList(title, "link")
            trailing: ProfileCountTrailing { text: String(sections.profile.linkCount) }
        }
        ProfileCell {
            objectName: "channelVoiceRow"
            glyph: "mic"
            iconColor: Theme.colors.accent
            title: "语音消息"
            tappable: true
            onTapped: sections.profile.showMediaList(title, "voice")
            trailing: ProfileCountTrailing { text: String(sections.profile.voiceCount) }
        }
    }

    ProfileSection {
        objectName: "channelAdminSection"
        visible: sections.profile.adminSectionShown
        width: parent.width

        ProfileCell {
            objectName: "channelSubscribersRow"
            glyph: "group"
            iconColor: Theme.channelProfile.subscribersIcon
            title: "订阅者"
            tappable: true
            onTapped: sections.profile.showSubscribers()
            trailing: ProfileCountTrailing { text: sections.profile.subscriberCountText }
        }
        ProfileCell {
            objectName: "channelJoinRequestsRow"
            visible: sections.profile.joinRequestsShown
            glyph: "inbox"
            iconColor: Theme.channelProfile.requestsIcon
            title: "订阅请求"
            tappable: true
            onTapped: sections.profile.showJoinRequests()
            trailing: JoinRequestCountBadge { counter: sections.profile.pendingCount }
        }
    }

    ProfileSection {
        objectName: "channelShareSection"
        width: parent.width

        ProfileCell {
            objectName: "channelShareRow"
            glyph: "share"
            iconColor: Theme.colors.accent
            title: "分享频道"
            tappable: sections.profile.canShare
            opacity: tappable ? 1 : Theme.channelProfile.disabledOpacity
            onTapped: sections.profile.share()
        }
        ProfileCell {
            objectName: "channelReportRow"
            glyph: "report_outline"
            iconColor: Theme.colors.destructive
            title: "举报"
            titleColor: Theme.colors.destructive
            tappable: true
            onTapped: sections.report()
        }
    }

    ProfileSection {
        objectName: "channelSubscribeSection"
        visible: sections.profile.subscribeShown
        width: parent.width

        ProfileCell {
            objectName: "channelSubscribeRow"
            glyph: "add_circle"
            iconColor: Theme.colors.accent
            title: "订阅频道"
            titleColor: Theme.colors.accent
            tappable: true
            onTapped: sections.profile.subscribe()
        }
    }
}
