pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The top of the page in the selected plan's tier: the status chip, what the membership or
// the plan offers, and its highlights. A new tier or membership slides the card in afresh.
Item {
    id: root

    required property MembershipViewModel membership

    implicitHeight: card.implicitHeight

    PremiumCard {
        id: card

        objectName: "membershipHero"
        width: parent.width
        premiumType: root.membership.tier
        borderRadius: Theme.membership.heroRadius
        padding: Theme.spacing.xl
        gradientColors: root.membership.heroGradient
        implicitHeight: column.implicitHeight + 2 * padding
        transform: Translate { id: slide }

        Column {
            id: column

            width: parent.width
            spacing: Theme.membership.lineGap

            Item {
                width: parent.width
                height: Math.max(icon.height, chip.height)

                AppIcon {
                    id: icon

                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.membership.iconSize
                    height: width
                    glyph: "workspace_premium"
                    color: root.membership.tier.length > 0 ? root.membership.accent : Theme.membership.heroIcon
                }
                // An untiered chip is drawn in the plain accent, which the vivid default gradient
                // swallows: a light plate keeps it readable.
                Rectangle {
                    anchors.fill: chip
                    radius: height / 2
                    visible: root.membership.statusStyle.length === 0
                    color: Theme.colors.paper
                }
                PremiumChip {
                    id: chip

                    objectName: "membershipStatusChip"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    label: root.membership.statusLabel
                    premiumType: root.membership.statusStyle
                }
            }
            FadingText {
                objectName: "membershipHeroTitle"
                width: parent.width
                topPadding: Theme.spacing.xs
                text: root.membership.heroTitle
                font: Theme.membership.heroTitle.font
                color: Theme.membership.heroTitle.color
            }
            FadingText {
                objectName: "membershipHeroSubtitle"
                width: parent.width
                text: root.membership.heroSubtitle
                font: Theme.membership.heroSubtitle.font
                color: Theme.membership.heroSubtitle.color
            }
            Flow {
                width: parent.width
                topPadding: Theme.spacing.xs
                spacing: Theme.membership.pillGap

                Repeater {
                    model: root.membership.heroHighlights

                    MembershipPill {
                        required property string modelData

                        objectName: "membershipHighlight"
                        width: Math.min(implicitWidth, column.width)
                        text: modelData
                        color: Theme.membership.heroPillFill
                        textColor: Theme.membership.heroPill.color
                        font: Theme.membership.heroPill.font
                    }
                }
            }
        }
    }

    // Follows the tier and the membership: each change, the first load's included, slides
    // the card in afresh.
    readonly property string changeKey: membership.heroKey
    onChangeKeyChanged: if (Motion.enabled) change.restart()

    ParallelAnimation {
        id: change

        NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: Theme.membership.heroChange; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; from: Theme.membership.heroSlide; to: 0; duration: Theme.membership.heroChange; easing.type: Easing.OutCubic }
    }
}
