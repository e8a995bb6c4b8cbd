pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// The groups the signed-in user shares with another user, one card per group; a card opens
// that group's conversation on top of this page.
AppPage {
    id: root

    required property var groups
    required property string userName

    viewModel: pageModel
    title: pageModel.title
    centerTitle: true
    topBarColor: Theme.profile.pageSurface
    color: Theme.colors.surfaceGrouped

    CommonGroupsViewModel {
        id: pageModel

        groups: root.groups
        userName: root.userName
    }

    Column {
        objectName: "commonGroupsEmpty"
        visible: pageModel.empty
        anchors.centerIn: parent
        spacing: Theme.spacing.md

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.profile.emptyGroupsIconSize
            height: width
            glyph: "group"
            color: Theme.colors.textSecondary
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无共同群组"
            font: Theme.bodyLarge.font
            color: Theme.colors.textSecondary
        }
    }

    AppListView {
        objectName: "commonGroupsList"
        anchors.fill: parent
        visible: !pageModel.empty
        topMargin: Theme.spacing.xs
        bottomMargin: Theme.spacing.xs
        model: pageModel.rows
        Accessible.name: pageModel.title

        delegate: Item {
            id: card

            required property int index
            required property string groupId
            required property string name
            required property string avatar
            required property string memberLine

            width: ListView.view.width
            height: row.height + 2 * Theme.spacing.xs

            AppListRow {
                id: row

                objectName: "commonGroup_" + card.groupId
                x: Theme.spacing.lg
                y: Theme.spacing.xs
                width: parent.width - 2 * Theme.spacing.lg
                text: card.name
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                topPadding: Theme.spacing.md
                bottomPadding: Theme.spacing.md
                implicitHeight: Math.max(groupAvatar.height, texts.implicitHeight) + topPadding + bottomPadding
                onClicked: pageModel.openGroup(card.index)

                background: Rectangle {
                    radius: Theme.profile.sectionRadius
                    color: Theme.profile.sectionFill

                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: row.down ? Theme.colors.pressed : row.hovered ? Theme.colors.hover : "transparent"
                        border.width: row.visualFocus ? 2 : 0
                        border.color: Theme.colors.accent
                    }
                }
                contentItem: Item { // qmllint disable deferred-property-id
                    AvatarWidget {
                        id: groupAvatar

                        anchors.verticalCenter: parent.verticalCenter
                        name: card.name
                        avatarUrl: card.avatar
                        userId: card.groupId
                        size: Theme.profile.groupAvatarSize
                    }
                    Column {
                        id: texts

                        x: groupAvatar.width + Theme.listRowTitleGap
                        width: chevron.x - x - Theme.spacing.sm
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Theme.spacing.xxs

                        AppText {
                            objectName: "commonGroupName"
                            width: parent.width
                            elide: Text.ElideRight
                            text: card.name
                            font: Theme.titleSmall.font
                            color: Theme.colors.textPrimary
                        }
                        AppText {
                            objectName: "commonGroupMembers"
                            width: parent.width
                            elide: Text.ElideRight
                            text: card.memberLine
                            font: Theme.bodySmall.font
                            color: Theme.colors.textSecondary
                        }
                    }
                    ProfileArrowTrailing {
                        id: chevron

                        x: parent.width - width
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
