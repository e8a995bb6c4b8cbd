pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One plan on sale in its tier's colours: the top plan and the selected one are tinted (a
// yearly one dark with gold), the others plain and slightly faded back. A click selects it.
AbstractButton {
    id: root

    required property string name
    required property string tier
    required property bool topPick
    required property bool selected
    required property string marketingLabel
    required property string supportCopy
    required property string topPickReason
    required property string priceText
    required property string perDayText
    required property string originalPriceText
    required property string saveText
    required property var features

    readonly property bool tinted: topPick || selected
    readonly property bool onDark: tinted && style.yearly
    readonly property color ink: onDark ? Theme.membership.onDarkCard : Theme.membership.planName.color
    readonly property color softInk: onDark ? Theme.membership.onDarkCardSoft : Theme.membership.body.color

    padding: Theme.spacing.lg
    focusPolicy: Qt.StrongFocus
    Accessible.name: name + " " + priceText
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: clicked()
    opacity: selected ? 1 : Theme.membership.unselectedOpacity
    scale: selected ? 1 : Theme.membership.unselectedScale

    Behavior on opacity { NumberAnimation { duration: Motion.duration(Theme.membership.cardChange) } }
    Behavior on scale { NumberAnimation { duration: Motion.duration(Theme.membership.cardChange) } }

    PremiumWidgetStyle {
        id: style

        premiumType: root.tier
        dark: Theme.dark
    }

    background: PremiumCard {
        premiumType: root.tinted ? root.tier : ""
        borderRadius: Theme.membership.cardRadius
        gradientColors: !root.tinted ? [Theme.membership.cardFill]
                        : style.cardGradient(style.yearly ? Theme.membership.yearlyCardBase : Theme.membership.cardFill)
        accentColor: root.visualFocus ? Theme.accent : undefined
    }

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: Theme.membership.lineGap

        MembershipPill {
            objectName: "membershipTopPill"
            visible: root.topPick
            text: "当前主推方案"
            glyph: "auto_awesome"
            color: Qt.alpha(style.accent, 0.16)
            textColor: style.accent
        }
        Item {
            width: parent.width
            height: Math.max(nameText.implicitHeight, chip.height)

            AppText {
                id: nameText

                objectName: "membershipPlanName"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - chip.width - Theme.spacing.sm)
                text: root.name
                elide: Text.ElideRight
                font: Theme.membership.planName.font
                color: root.onDark ? style.accent : root.ink
            }
            PremiumChip {
                id: chip

                anchors.left: nameText.right
                anchors.leftMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                label: root.marketingLabel
                premiumType: root.tier
            }
        }
        AppText {
            width: parent.width
            visible: text.length > 0
            text: root.supportCopy
            wrapMode: Text.Wrap
            font: Theme.membership.body.font
            color: root.softInk
        }
        AppText {
            objectName: "membershipTopReason"
            width: parent.width
            visible: root.topPick
            text: root.topPickReason
            wrapMode: Text.Wrap
            font: Theme.membership.note.font
            color: style.accent
        }
        Item {
            width: parent.width
            height: priceRow.implicitHeight

            Row {
                id: priceRow

                width: parent.width - check.width
                spacing: Theme.spacing.sm

                AppText {
                    id: priceLabel

                    objectName: "membershipPrice"
                    text: root.priceText
                    font: Theme.membership.price.font
                    color: root.selected ? style.accent : root.ink
                }
                AppText {
                    anchors.baseline: priceLabel.baseline
                    text: root.perDayText
                    font: Theme.membership.note.font
                    color: root.softInk
                }
                AppText {
                    objectName: "membershipOriginalPrice"
                    anchors.baseline: priceLabel.baseline
                    visible: text.length > 0
                    text: root.originalPriceText
                    font.pixelSize: Theme.membership.note.size
                    font.strikeout: true
                    color: root.onDark ? Theme.membership.onDarkCardFaint : Theme.membership.strikeText
                }
            }
            AppIcon {
                id: check

                objectName: "membershipPlanCheck"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.membership.iconSize
                height: width
                visible: root.selected
                glyph: "check_circle_outline"
                color: style.accent
            }
        }
        Flow {
            width: parent.width
            spacing: Theme.membership.pillGap
            visible: root.saveText.length > 0 || root.features.length > 0

            MembershipPill {
                objectName: "membershipSavePill"
                visible: root.saveText.length > 0
                text: root.saveText
                color: Qt.alpha(style.accent, 0.16)
                textColor: style.accent
            }
            Repeater {
                model: root.features

                MembershipPill {
                    required property string modelData

                    width: Math.min(implicitWidth, root.availableWidth)
                    text: modelData
                    color: root.onDark ? Theme.membership.onDarkCardPill : Theme.membership.pillFill
                    textColor: root.onDark ? Theme.membership.onDarkCardSoft : Theme.membership.pill.color
                }
            }
        }
    }
}
