import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "分享联系人": a card with the person's avatar, name and handle, "复制联系人信息" (copies the
// share text) and "发送名片给好友" (the page then lets the user pick the friend), and "取消" on
// its own below the card.
AppBottomSheet {
    id: sheet

    required property UserProfileViewModel profile

    signal sendCard

    objectName: "userProfileShareSheet"
    color: "transparent"
    radius: 0
    handleShown: false

    Column {
        width: sheet.width
        topPadding: Theme.profile.sheetInset
        bottomPadding: Theme.profile.sheetInset
        spacing: Theme.profile.sheetInset

        // The card stands on the sheet's own surface, not on the dimmed page.
        Rectangle {
            x: Theme.profile.sheetInset
            width: parent.width - 2 * Theme.profile.sheetInset
            height: card.height
            radius: Theme.profile.sheetRadius
            color: Theme.profile.sectionFill

            PremiumCard {
                id: card

                width: parent.width
                premiumType: sheet.profile.premiumType
                borderRadius: Theme.profile.sheetRadius

                Column {
                    width: parent.width
                    spacing: Theme.spacing.md

                    AppText {
                        text: "分享联系人"
                        font: Theme.profile.sheetTitle.font
                        color: Theme.profile.sheetTitle.color
                    }
                    PremiumCard {
                        width: parent.width
                        premiumType: sheet.profile.premiumType
                        padding: Theme.spacing.md

                        Row {
                            width: parent.width
                            spacing: Theme.spacing.md

                            AvatarWidget {
                                id: avatar

                                anchors.verticalCenter: parent.verticalCenter
                                size: Theme.userProfile.shareAvatarSize
                                name: sheet.profile.displayName
                                avatarUrl: sheet.profile.avatarUrl
                                userId: sheet.profile.userId
                                premiumType: sheet.profile.premiumType
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - avatar.width - parent.spacing

                                ColoredNameWidget {
                                    objectName: "shareName"
                                    width: Math.min(implicitWidth, parent.width)
                                    name: sheet.profile.displayName
                                    nicknameColor: sheet.profile.nicknameColor
                                    premiumType: sheet.profile.premiumType
                                    fontSize: Theme.userProfile.shareName.size
                                    fontWeight: Theme.userProfile.shareName.weight
                                }
                                AppText {
                                    objectName: "shareHandle"
                                    width: parent.width
                                    elide: Text.ElideRight
                                    visible: sheet.profile.username.length > 0
                                    text: "@" + sheet.profile.username
                                    font: Theme.userProfile.shareHandle.font
                                    color: Theme.userProfile.shareHandle.color
                                }
                            }
                        }
                    }
                    AppButton {
                        objectName: "shareCopy"
                        width: parent.width
                        kind: "tonal"
                        text: "复制联系人信息"
                        glyph: "content_copy"
                        onClicked: {
                            sheet.close()
                            sheet.profile.copyShareText()
                        }
                    }
                    AppButton {
                        objectName: "shareSendCard"
                        width: parent.width
                        text: "发送名片给好友"
                        glyph: "send"
                        onClicked: {
                            sheet.close()
                            sheet.sendCard()
                        }
                    }
                }
            }
        }
        Rectangle {
            x: Theme.profile.sheetInset
            width: parent.width - 2 * Theme.profile.sheetInset
            height: cancel.height
            radius: Theme.profile.sheetRadius
            color: Theme.profile.sectionFill

            AppButton {
                id: cancel

                objectName: "shareCancel"
                width: parent.width
                kind: "outlined"
                text: "取消"
                onClicked: sheet.close()
            }
        }
    }
}
