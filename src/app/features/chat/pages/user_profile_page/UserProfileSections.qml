import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Below a profile's header: the profile card (its title, the bio and the handle chip), then the
// handle and bio rows, the shared media of the private chat, the common groups and, on another
// person's profile, block and report.
Column {
    id: sections

    required property UserProfileViewModel profile

    spacing: Theme.userProfile.sectionGap

    PremiumCard {
        objectName: "profileCard"
        x: Theme.userProfile.sideInset
        width: parent.width - 2 * Theme.userProfile.sideInset
        premiumType: sections.profile.premiumType
        gradientColors: sections.profile.gradient
        borderRadius: Theme.userProfile.cardRadius
        padding: Theme.userProfile.cardPadding

        Column {
            width: parent.width
            spacing: Theme.spacing.sm

            Row {
                spacing: Theme.spacing.xs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.userProfile.cardTitle.size + 2
                    height: width
                    glyph: "auto_awesome"
                    color: Theme.userProfile.cardTitle.color
                    visible: sections.profile.isPremium
                }
                AppText {
                    objectName: "profileCardTitle"
                    text: sections.profile.cardTitle
                    font: Theme.userProfile.cardTitle.font
                    color: Theme.userProfile.cardTitle.color
                }
            }
            AppText {
                objectName: "profileCardBio"
                width: parent.width
                wrapMode: Text.Wrap
                text: sections.profile.bioText
                font: Theme.userProfile.cardBody.font
                color: Theme.userProfile.cardBody.color
            }
            PremiumContainer {
                visible: sections.profile.username.length > 0
                premiumType: sections.profile.premiumType
                borderRadius: Theme.userProfile.chipRadius
                width: Math.min(chip.implicitWidth, parent.width)
                height: chip.implicitHeight

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.userProfile.chipRadius
                    color: Theme.userProfile.chipFill
                    visible: sections.profile.premiumType.length === 0
                }
                Row {
                    id: chip

                    padding: Theme.spacing.xs
                    leftPadding: Theme.spacing.sm
                    rightPadding: Theme.spacing.sm
                    spacing: Theme.spacing.xxs

                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.userProfile.chip.size
                        height: width
                        glyph: "alternate_email"
                        color: Theme.userProfile.chip.color
                    }
                    AppText {
                        objectName: "profileCardHandle"
                        text: "@" + sections.profile.username
                        font: Theme.userProfile.chip.font
                        color: Theme.userProfile.chip.color
                    }
                }
            }
        }
    }

    ProfileSection {
        objectName: "profileInfoSection"
        width: parent.width

        ProfileInfoCell {
            objectName: "profileHandleRow"
            variant: "user"
            visible: sections.profile.username.length > 0
            value: "@" + sections.profile.username
            label: sections.profile.texts.username
            tappable: true
            onTapped: sections.profile.copyToClipboard("@" + sections.profile.username)
        }
        ProfileInfoCell {
            objectName: "profileBioRow"
            variant: "user"
            value: sections.profile.bioText
            label: sections.profile.texts.bio
        }
    }

    ProfileSection {
        objectName: "profileMediaSection"
        width: parent.width

        ProfileCell {
            objectName: "profileMediaRow"
            variant: "user"
            glyph: "photo"
            iconColor: Theme.userProfile.accent
            title: sections.profile.texts.photos_and_videos
            tappable: true
            onTapped: sections.profile.showMediaList(title, "media")
            trailing: ProfileCountTrailing { text: String(sections.profile.mediaCount) }
        }
        ProfileCell {
            objectName: "profileLinksRow"
            variant: "user"
            glyph: "link"
            iconColor: Theme.userProfile.accent
            title: sections.profile.texts.shared_links
            tappable: true
            onTapped: sections.profile.showMediaList(title, "link")
            trailing: ProfileCountTrailing { text: String(sections.profile.linkCount) }
        }
        ProfileCell {
            objectName: "profileFilesRow"
            variant: "user"
            glyph: "insert_drive_file"
            iconColor: Theme.userProfile.accent
            title: sections.profile.texts.files
            tappable: true
            onTapped: sections.profile.showMediaList(title, "file")
            trailing: ProfileCountTrailing { text: String(sections.profile.fileCount) }
        }
        ProfileCell {
            objectName: "profileVoiceRow"
            variant: "user"
            glyph: "mic"
            iconColor: Theme.userProfile.accent
            title: sections.profile.texts.voice_messages
            tappable: true
            onTapped: sections.profile.showMediaList(title, "voice")
            trailing: ProfileCountTrailing { text: String(sections.profile.voiceCount) }
        }
    }

    ProfileSection {
        objectName: "profileGroupsSection"
        width: parent.width

        ProfileCell {
            objectName: "profileGroupsRow"
            variant: "user"
            glyph: "group"
            iconColor: Theme.userProfile.groupsIcon
            leadText: sections.profile.commonGroupsLead
            title: sections.profile.texts.common_groups
            tappable: true
            onTapped: sections.profile.showCommonGroups()
            trailing: ProfileArrowTrailing {}
        }
    }

    ProfileSection {
        objectName: "profileSafetySection"
        visible: !sections.profile.isCurrentUser
        width: parent.width

        ProfileCell {
            objectName: "profileBlockRow"
            variant: "user"
            title: sections.profile.isBlocked ? sections.profile.texts.unblock_user : sections.profile.texts.block_user
            titleColor: sections.profile.isBlocked ? Theme.userProfile.unblock : Theme.userProfile.destructive
            tappable: !sections.profile.isLoadingBlockStatus
            onTapped: sections.blockTapped()
            trailing: AppSpinner {
                width: Theme.profile.loadingRingSize * 0.8
                height: width
                visible: sections.profile.isLoadingBlockStatus
                color: Theme.userProfile.mutedText
            }
        }
        ProfileCell {
            objectName: "profileReportRow"
            variant: "user"
            title: sections.profile.texts.report
            titleColor: Theme.userProfile.destructive
            tappable: true
            onTapped: sections.profile.showReportPage()
        }
    }

    // The block row while the user is not blocked: the page asks with its sheet.
    signal blockTapped
}
