pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The sheet that adds contacts to a group: "取消", the title and "添加(n)" on top, the search
// field, then the contacts that are not members yet, each picked or unpicked by a tap. It
// starts afresh each time it opens; `added` tells the opener that the members were added.
AppBottomSheet {
    id: sheet

    required property string chatId

    signal added

    objectName: "addMemberSheet"
    heightFraction: Theme.groupProfile.addSheetFraction
    color: Theme.profile.pageSurface
    radius: Theme.profile.selectorRadius
    onAboutToShow: picker.start()

    Item {
        objectName: "addMemberBody"
        anchors.fill: parent

        AddMemberSheetViewModel {
            id: picker

            chatId: sheet.chatId
            onAdded: sheet.added()
        }

        Item {
            id: header

            width: parent.width
            height: addButton.height + Theme.spacing.sm

            AppTextButton {
                objectName: "addMemberCancel"
                x: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                text: "取消"
                Accessible.name: text
                foreground: Theme.groupProfile.subtle
                onClicked: sheet.close()
            }
            AppText {
                anchors.centerIn: parent
                text: "添加成员"
                font: Theme.dialogTitle.font
                color: Theme.colors.textPrimary
            }
            AppTextButton {
                id: addButton

                objectName: "addMemberConfirm"
                x: parent.width - width - Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                visible: !picker.adding
                enabled: picker.selectedCount > 0
                text: picker.addText
                Accessible.name: text
                foreground: picker.selectedCount > 0 ? Theme.colors.accent : Theme.groupProfile.subtle
                onClicked: picker.add()
            }
            AppSpinner {
                objectName: "addMemberAdding"
                anchors.centerIn: addButton
                visible: picker.adding
                width: Theme.profile.loadingRingSize * 0.8
                height: width
            }
        }
        AppTextField {
            id: search

            objectName: "addMemberSearch"
            x: Theme.spacing.lg
            y: header.height
            width: parent.width - 2 * Theme.spacing.lg
            leadingGlyph: "search"
            placeholderText: "搜索联系人"
            text: picker.query
            onTextEdited: picker.query = text
        }
        Item {
            id: body

            y: search.y + search.height + Theme.spacing.sm
            width: parent.width
            height: parent.height - y

            AppSpinner {
                objectName: "addMemberLoading"
                anchors.centerIn: parent
                visible: picker.loadingContacts
                width: Theme.profile.loadingRingSize
                height: width
            }
            Column {
                objectName: "addMemberEmpty"
                anchors.centerIn: parent
                visible: !picker.loadingContacts && picker.empty
                spacing: Theme.spacing.sm

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.groupProfile.emptyIconSize
                    height: width
                    glyph: "person_off"
                    color: Theme.groupProfile.unchecked
                }
                AppText {
                    objectName: "addMemberEmptyText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: picker.emptyText
                    font: Theme.bodyMedium.font
                    color: Theme.groupProfile.subtle
                }
            }
            AppListView {
                objectName: "addMemberList"
                anchors.fill: parent
                visible: !picker.loadingContacts && !picker.empty
                model: picker.candidates
                Accessible.name: "联系人"

                delegate: AddMemberRow {
                    onToggled: userId => picker.toggle(userId)
                }
            }
        }
    }
}
