pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The sheet that lists the people the user can send something to (contacts first, then the
// peers of private chats) and hands the chosen one back through `selected`; the opener closes
// it. The close button or a drag or click away closes it without a choice.
AppBottomSheet {
    id: sheet

    signal selected(string id, string name)

    heightFraction: Theme.profile.selectorHeightFraction
    color: Theme.profile.pageSurface
    radius: Theme.profile.selectorRadius

    Item {
        objectName: "friendSelectorBody"
        anchors.fill: parent

        FriendSelectorViewModel {
            id: selector
        }

        Item {
            id: header

            width: parent.width
            height: closeButton.height + Theme.spacing.sm

            AppText {
                objectName: "friendSelectorTitle"
                x: Theme.spacing.lg
                anchors.verticalCenter: parent.verticalCenter
                text: "选择好友"
                font: Theme.dialogTitle.font
                color: Theme.colors.textPrimary
            }
            IconButton {
                id: closeButton

                objectName: "friendSelectorClose"
                x: parent.width - width - Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                tip: "关闭"
                icon.source: "qrc:/app/assets/icons/close.svg"
                icon.color: Theme.colors.textSecondary
                onClicked: sheet.close()
            }
        }
        Rectangle {
            id: divider

            y: header.height
            width: parent.width
            height: 1
            color: Theme.colors.separator
        }
        AppListView {
            id: list

            objectName: "friendSelectorList"
            y: divider.y + divider.height
            width: parent.width
            height: parent.height - y
            visible: !selector.empty
            model: selector.entries
            Accessible.name: "选择好友"

            delegate: AppListRow {
                id: row

                required property int index
                required property string entryId
                required property string name
                required property string avatar
                required property string usernameLine

                objectName: "friendRow_" + row.entryId
                width: ListView.view.width
                text: row.name
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                topPadding: Theme.spacing.sm
                bottomPadding: Theme.spacing.sm
                implicitHeight: Math.max(rowAvatar.height, names.implicitHeight) + topPadding + bottomPadding
                onClicked: sheet.selected(row.entryId, row.name)

                contentItem: Item { // qmllint disable deferred-property-id
                    AvatarWidget {
                        id: rowAvatar

                        anchors.verticalCenter: parent.verticalCenter
                        name: row.name
                        avatarUrl: row.avatar
                        userId: row.entryId
                        size: Theme.profile.selectorAvatarSize
                    }
                    Column {
                        id: names

                        x: rowAvatar.width + Theme.listRowTitleGap
                        width: parent.width - x
                        anchors.verticalCenter: parent.verticalCenter

                        AppText {
                            objectName: "friendName"
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.name
                            font: Theme.bodyLarge.font
                            color: Theme.colors.textPrimary
                        }
                        AppText {
                            objectName: "friendUsername"
                            visible: row.usernameLine.length > 0
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.usernameLine
                            font: Theme.labelSmall.font
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
        }
        Column {
            objectName: "friendSelectorEmpty"
            visible: selector.empty
            anchors.centerIn: list
            spacing: Theme.spacing.sm

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.profile.emptySelectorIconSize
                height: width
                glyph: "group"
                color: Theme.profile.chevron
            }
            AppText {
                text: "暂无可发送的好友"
                font: Theme.bodyMedium.font
                color: Theme.colors.textSecondary
            }
        }
    }
}
