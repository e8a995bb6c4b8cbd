pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The member picker: a title and a line under it, a search field, the "可选"/"已选" pills,
// the candidates that match with a check each, and three equal buttons: "取消", "跳过" and
// the caller's own. Over one MemberPickerViewModel per showing: set `model`, then open();
// an answer closes it, and closing it any other way answers nothing.
AppBottomSheet {
    id: sheet

    property MemberPickerViewModel model

    title: model ? model.title : ""
    heightFraction: 0.82
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    bottomPadding: Theme.spacing.lg

    onAboutToShow: search.clear()
    onClosed: {
        if (sheet.model)
            sheet.model.dismiss()
    }

    Connections {
        function onFinished() {
            sheet.close()
        }

        target: sheet.model
    }

    Item {
        anchors.fill: parent

        Column {
            id: head

            width: parent.width
            spacing: Theme.spacing.sm

            AppText {
                objectName: "memberPickerTitle"
                width: parent.width
                text: sheet.title
                font: Theme.titleLarge.font
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                text: sheet.model ? sheet.model.subtitle : ""
                font: Theme.labelSmall.font
                color: Theme.colors.textSecondary
                elide: Text.ElideRight
            }
            AppTextField {
                id: search

                objectName: "memberPickerSearch"
                width: parent.width
                leadingGlyph: "search"
                placeholderText: "搜索昵称 / 用户名 / UUID"
                clearable: true
                onTextChanged: {
                    if (sheet.model)
                        sheet.model.query = text
                }
            }
            Row {
                spacing: Theme.spacing.sm

                MemberPickerPill {
                    objectName: "memberPickerAvailable"
                    text: sheet.model ? sheet.model.availableText : ""
                }
                MemberPickerPill {
                    objectName: "memberPickerSelected"
                    text: sheet.model ? sheet.model.selectedText : ""
                    accented: true
                }
            }
        }

        AppListView {
            id: list

            objectName: "memberPickerList"
            anchors.top: head.bottom
            anchors.topMargin: Theme.spacing.md
            anchors.bottom: buttons.top
            anchors.bottomMargin: Theme.spacing.md
            width: parent.width
            spacing: Theme.spacing.sm
            model: sheet.model ? sheet.model.rows : null
            Accessible.name: sheet.title

            delegate: MemberPickerRow {
                width: list.width
                onToggled: userId => sheet.model.toggle(userId)
                onCheckRequested: (userId, checked) => sheet.model.setSelected(userId, checked)
            }
        }

        AppText {
            objectName: "memberPickerEmpty"
            anchors.centerIn: list
            visible: sheet.model !== null && sheet.model.noMatch
            text: "未找到可邀请成员"
            font: Theme.labelMedium.font
            color: Theme.colors.textSecondary
        }

        Row {
            id: buttons

            readonly property real buttonWidth: (width - 2 * spacing) / 3

            anchors.bottom: parent.bottom
            width: parent.width
            spacing: Theme.spacing.md

            AppButton {
                objectName: "memberPickerCancel"
                width: buttons.buttonWidth
                implicitHeight: 48
                kind: "outlined"
                text: "取消"
                onClicked: sheet.model.cancel()
            }
            AppButton {
                objectName: "memberPickerSkip"
                width: buttons.buttonWidth
                implicitHeight: 48
                kind: "tonal"
                text: "跳过"
                onClicked: sheet.model.skip()
            }
            AppButton {
                objectName: "memberPickerConfirm"
                width: buttons.buttonWidth
                implicitHeight: 48
                text: sheet.model ? sheet.model.confirmText : ""
                onClicked: sheet.model.confirm()
            }
        }
    }
}
