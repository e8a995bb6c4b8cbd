pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// Yearly beside quarterly: which suits whom; the selected plan's tier stands out, and a tap
// selects the first plan of the other.
PremiumCard {
    id: root

    required property MembershipViewModel membership

    objectName: "membershipComparison"
    premiumType: membership.tier
    gradientColors: style.cardGradient(Theme.membership.cardFill)
    implicitHeight: column.implicitHeight + 2 * padding

    PremiumWidgetStyle {
        id: style

        premiumType: root.membership.tier
        dark: Theme.dark
    }

    Column {
        id: column

        width: parent.width
        spacing: Theme.membership.lineGap

        FadingText {
            width: parent.width
            text: root.membership.comparisonTitle
            font: Theme.membership.cardTitle.font
            color: Theme.membership.cardTitle.color
        }
        FadingText {
            width: parent.width
            text: root.membership.comparisonSubtitle
            font: Theme.membership.body.font
            color: Theme.membership.body.color
        }
        Row {
            id: entries

            width: parent.width
            topPadding: Theme.spacing.xs
            spacing: Theme.spacing.sm

            Repeater {
                id: repeater

                model: root.membership.comparison

                AbstractButton {
                    id: entry

                    required property var modelData
                    readonly property color tierAccent: modelData.accent

                    objectName: "membershipCompare_" + modelData.tier
                    width: (entries.width - entries.spacing * (repeater.count - 1)) / repeater.count
                    padding: Theme.spacing.md
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: modelData.title + " " + modelData.subtitle
                    onClicked: root.membership.selectPlanType(modelData.tier)
                    Keys.onReturnPressed: clicked()

                    background: Rectangle {
                        radius: Theme.radius.md
                        color: entry.modelData.highlighted ? Qt.alpha(entry.tierAccent, 0.14) : Theme.membership.comparisonFill
                        border.width: entry.modelData.highlighted || entry.visualFocus ? 1.5 : 0
                        border.color: entry.tierAccent
                    }
                    contentItem: Column {
                        spacing: Theme.spacing.xxs

                        AppText {
                            width: parent.width
                            text: entry.modelData.title
                            elide: Text.ElideRight
                            font: Theme.membership.planName.font
                            color: entry.modelData.highlighted ? entry.tierAccent : Theme.membership.planName.color
                        }
                        AppText {
                            width: parent.width
                            text: entry.modelData.subtitle
                            wrapMode: Text.Wrap
                            font: Theme.membership.note.font
                            color: Theme.membership.note.color
                        }
                    }
                }
            }
        }
    }
}
