import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The membership card of a member: the tier's gradient, a sparkle and what the tier changes.
PremiumCard {
    id: card

    objectName: "profilePremiumCard"
    x: Theme.spacing.lg
    width: parent ? parent.width - 2 * Theme.spacing.lg : 0
    padding: Theme.ownProfile.premiumPadding
    borderRadius: Theme.ownProfile.premiumRadius

    Row {
        width: card.width - 2 * card.padding
        spacing: Theme.spacing.md

        AppIcon {
            id: sparkle

            width: Theme.ownProfile.actionIcon
            height: width
            glyph: "auto_awesome"
            color: Theme.ownProfile.premiumTitle
        }
        Column {
            width: parent.width - sparkle.width - parent.spacing
            spacing: Theme.spacing.xs

            AppText {
                text: "Premium Identity"
                font: Theme.titleMedium.font
                color: Theme.ownProfile.premiumTitle
            }
            AppText {
                width: parent.width
                text: "你的头像、昵称与聊天消息已启用高级会员视觉效果。"
                wrapMode: Text.Wrap
                font: Theme.ownProfile.premiumLine.font
                color: Theme.ownProfile.premiumLine.color
            }
        }
    }
}
