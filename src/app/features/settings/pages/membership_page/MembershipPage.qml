pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// The user's membership and the plans on sale, styled by the selected plan's tier; the
// selected plan is bought with one press. A pull on the list loads everything again.
AppPage {
    id: root

    objectName: "membershipPage"
    viewModel: pageModel
    title: "Premium 会员"
    color: Theme.membership.pageBackground

    readonly property real contentWidth: Math.min(width - 2 * Theme.membership.listMargin, 720)

    MembershipViewModel {
        id: pageModel

        embedded: root.embedded
    }
    PremiumWidgetStyle {
        id: pageStyle

        premiumType: pageModel.tier
        dark: Theme.dark
    }

    AppSpinner {
        objectName: "membershipLoading"
        anchors.centerIn: parent
        lineWidth: Theme.membership.spinnerStroke
        visible: pageModel.busy
    }

    MembershipNoticeCard {
        objectName: "membershipError"
        anchors.centerIn: parent
        width: root.contentWidth
        visible: !pageModel.busy && pageModel.error.length > 0
        premiumType: "warning"
        glyph: "error_outline"
        heading: "会员页加载失败"
        line: pageModel.error

        AppButton {
            objectName: "membershipRetry"
            text: "重新加载"
            onClicked: pageModel.load()
        }
    }

    Flickable {
        id: list

        objectName: "membershipList"
        anchors.fill: parent
        visible: !pageModel.busy && pageModel.loaded
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: content.implicitHeight + Theme.membership.listMargin + Theme.spacing.xxl
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: content

            x: (list.width - width) / 2
            y: Theme.membership.listMargin
            width: root.contentWidth
            spacing: Theme.membership.cardGap

            MembershipHeroCard {
                width: parent.width
                membership: pageModel
            }
            PremiumCard {
                objectName: "membershipTip"
                width: parent.width
                premiumType: pageModel.tier
                gradientColors: tipStyle.cardGradient(Theme.membership.cardFill)
                implicitHeight: tipColumn.implicitHeight + 2 * padding

                PremiumWidgetStyle {
                    id: tipStyle

                    premiumType: pageModel.tier
                    dark: Theme.dark
                }
                Column {
                    id: tipColumn

                    width: parent.width
                    spacing: Theme.membership.lineGap

                    FadingText {
                        width: parent.width
                        text: pageModel.tipTitle
                        font: Theme.membership.cardTitle.font
                        color: Theme.membership.cardTitle.color
                    }
                    Repeater {
                        model: pageModel.tipItems

                        FadingText {
                            required property string modelData

                            width: tipColumn.width
                            text: "• " + modelData
                            font: Theme.membership.body.font
                            color: Theme.membership.body.color
                        }
                    }
                }
            }
            MembershipComparisonCard {
                width: parent.width
                visible: pageModel.comparison.length > 0
                membership: pageModel
            }
            Row {
                visible: pageModel.hasPlans
                topPadding: Theme.spacing.xs
                spacing: Theme.spacing.sm

                AppText {
                    id: sectionTitle

                    text: "选择套餐"
                    font: Theme.membership.sectionTitle.font
                    color: Theme.membership.sectionTitle.color
                }
                AppText {
                    anchors.baseline: sectionTitle.baseline
                    text: "主推方案已置顶"
                    font: Theme.membership.note.font
                    color: pageModel.accent
                }
            }
            Repeater {
                model: pageModel.plans

                MembershipPlanCard {
                    id: card

                    required property var model

                    objectName: "membershipPlan_" + card.model.planId
                    width: content.width
                    onClicked: pageModel.selectPlan(card.model.planId)
                }
            }
            MembershipNoticeCard {
                objectName: "membershipNoPlans"
                width: parent.width
                visible: !pageModel.hasPlans
                premiumType: "neutral"
                glyph: "inventory_2"
                heading: "当前暂无可购买套餐"
                line: "套餐正在配置中，请稍后下拉刷新或联系管理员处理。"
            }
            MembershipNoticeCard {
                objectName: "membershipActive"
                width: parent.width
                visible: pageModel.hasPlans && pageModel.active
                premiumType: pageModel.statusStyle
                accentColor: pageModel.statusColour
                glyph: "verified"
                glyphColor: pageModel.statusColour
                heading: "当前会员已生效"
                line: pageModel.activeCardLine
            }
            Button {
                id: buy

                objectName: "membershipPurchase"
                width: parent.width
                height: Theme.membership.buttonHeight
                visible: pageModel.hasPlans && !pageModel.active
                enabled: !pageModel.purchasing
                focusPolicy: Qt.StrongFocus
                Accessible.name: label.text
                Keys.onReturnPressed: clicked()
                onClicked: pageModel.purchase()

                contentItem: FadingText { // qmllint disable deferred-property-id
                    id: label

                    objectName: "membershipPurchaseLabel"
                    duration: Theme.membership.labelChange
                    text: pageModel.purchasing ? "开通中..." : pageModel.ctaLabel
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: Theme.membership.button.font
                    // White does not read on the yearly gold.
                    color: pageStyle.yearly ? Theme.membership.yearlyCardBase : Theme.membership.button.color
                }
                background: Rectangle {
                    radius: Theme.membership.buttonRadius
                    color: pageModel.accent
                    opacity: buy.enabled ? 1 : 0.6

                    Behavior on color { ColorAnimation { duration: Motion.duration(Theme.membership.textChange) } }

                    StateLayer {
                        anchors.fill: parent
                        control: buy
                        tint: Theme.onPrimary
                        radius: parent.radius
                    }
                }
            }
            Row {
                objectName: "membershipFootnote"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: buy.visible
                spacing: Theme.spacing.xxs

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.membership.smallIconSize
                    height: width
                    glyph: "shield"
                    color: pageModel.statusColour
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pageModel.statusFootnote
                    font: Theme.membership.note.font
                    color: pageModel.statusColour
                }
            }
        }
    }

    PullToRefresh {
        target: list
        loading: pageModel.busy
        lineWidth: Theme.membership.spinnerStroke
        onRefresh: pageModel.load()
    }
}
