import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The top of a profile over the coloured band: the avatar (a white ring without a tier; a tap
// enlarges it), the name with the emoji status and the official badge, the presence line, and
// on another person's profile the four quick actions.
Column {
    id: header

    required property UserProfileViewModel profile

    spacing: Theme.spacing.md

    Rectangle {
        id: avatarFrame

        anchors.horizontalCenter: parent.horizontalCenter
        width: Theme.userProfile.avatarSize + 2 * ring
        height: width
        radius: width / 2
        color: header.profile.avatarRing ? Theme.userProfile.onHeader : "transparent"

        readonly property real ring: header.profile.avatarRing ? Theme.userProfile.avatarRing : 0

        AvatarWidget {
            id: avatar

            objectName: "profileAvatar"
            anchors.centerIn: parent
            size: Theme.userProfile.avatarSize
            name: header.profile.displayName
            avatarUrl: header.profile.avatarUrl
            userId: header.profile.userId
            premiumType: header.profile.premiumType
        }
        TapHandler {
            onTapped: header.profile.showAvatarFullScreen(avatar.mapToItem(null, 0, 0, avatar.width, avatar.height))
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacing.sm

        ColoredNameWidget {
            objectName: "profileName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, header.width - 2 * Theme.userProfile.sideInset
                            - (emoji.visible ? emoji.width + parent.spacing : 0)
                            - (badge.visible ? badge.width + parent.spacing : 0))
            name: header.profile.displayName
            nicknameColor: header.profile.nicknameColor
            premiumType: header.profile.premiumType
            fontSize: Theme.userProfile.name.size
            fontWeight: Theme.userProfile.name.weight
            defaultColor: Theme.userProfile.onHeader
        }
        EmojiStatusWidget {
            id: emoji

            anchors.verticalCenter: parent.verticalCenter
            visible: header.profile.emojiAvatar.length > 0
            emoji: header.profile.emojiAvatar
            size: Theme.userProfile.emojiStatusSize
        }
        OfficialBadge {
            id: badge

            objectName: "profileOfficialBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.profile.isOfficial
            size: Theme.userProfile.badgeSize
        }
    }

    AppText {
        objectName: "profileStatus"
        anchors.horizontalCenter: parent.horizontalCenter
        text: header.profile.statusText
        font: Theme.userProfile.status.font
        color: header.profile.isOnline ? Theme.userProfile.onHeader : Theme.userProfile.offlineStatus
    }

    Row {
        objectName: "profileActions"
        visible: !header.profile.isCurrentUser
        width: parent.width

        readonly property real slot: width / 4

        Item {
            width: parent.slot
            height: message.height

            ProfileActionButton {
                id: message

                objectName: "profileMessageButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "user"
                glyph: "chat_bubble_outline"
                label: header.profile.texts.message
                isLoading: header.profile.isBusy
                onTapped: header.profile.startChat()
            }
        }
        Item {
            width: parent.slot
            height: message.height

            ProfileActionButton {
                objectName: "profileCallButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "user"
                glyph: "call"
                label: header.profile.texts.call
                onTapped: header.profile.startVoiceCall()
            }
        }
        Item {
            width: parent.slot
            height: message.height

            ProfileActionButton {
                objectName: "profileVideoButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "user"
                glyph: "videocam"
                label: header.profile.texts.video
                onTapped: header.profile.startVideoCall()
            }
        }
        Item {
            width: parent.slot
            height: message.height

            ProfileActionButton {
                objectName: "profileMuteButton"
                anchors.horizontalCenter: parent.horizontalCenter
                variant: "user"
                glyph: header.profile.isMuted ? "volume_up" : "volume_off"
                label: header.profile.isMuted ? header.profile.texts.unmute : header.profile.texts.mute
                onTapped: header.profile.toggleMute()
            }
        }
    }

    Item {
        visible: header.profile.isCurrentUser
        width: 1
        height: Theme.userProfile.ownGap
    }
}
