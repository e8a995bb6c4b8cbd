pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The public handle: "@" and the field, with the check's mark at its end and a red outline
// while it reports an error; the rule under it, then the link row that copies "@handle".
GroupEditCard {
    id: section

    required property GroupEditViewModel model

    title: model.texts.handleTitle

    Column {
        width: section.width
        padding: Theme.spacing.md
        spacing: Theme.spacing.sm

        Rectangle {
            objectName: "groupHandleBox"
            width: parent.width - 2 * Theme.spacing.md
            height: handleField.implicitHeight
            radius: Theme.groups.fieldRadius
            color: Theme.groups.fieldFill
            border.width: section.model.handleError.length > 0 ? Theme.groups.outlineWidth : 0
            border.color: Theme.groups.invalid

            AppText {
                id: atSign

                x: Theme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                text: "@"
                color: Theme.colors.textSecondary
            }
            AppTextField {
                id: handleField

                objectName: "groupHandleField"
                anchors.left: atSign.right
                anchors.right: mark.left
                filled: false
                placeholderText: section.model.texts.handleTitle
                inputMethodHints: Qt.ImhPreferLatin | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                text: section.model.handle
                onTextEdited: section.model.handle = text
            }
            Item {
                id: mark

                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.md
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.groups.markSize
                height: width

                AppSpinner {
                    objectName: "groupHandleChecking"
                    anchors.fill: parent
                    visible: section.model.handleChecking
                    color: Theme.groups.accent
                }
                AppIcon {
                    objectName: "groupHandleValid"
                    anchors.fill: parent
                    visible: !section.model.handleChecking && section.model.handle.length > 0
                             && section.model.handleValid
                    glyph: "check_circle_outline"
                    color: Theme.groups.valid
                }
                AppIcon {
                    objectName: "groupHandleInvalid"
                    anchors.fill: parent
                    visible: !section.model.handleChecking && section.model.handle.length > 0
                             && !section.model.handleValid
                    glyph: "error_outline"
                    color: Theme.groups.invalid
                }
            }
        }
        AppText {
            objectName: "groupHandleError"
            width: parent.width - 2 * Theme.spacing.md
            visible: text.length > 0
            text: section.model.handleError
            wrapMode: Text.Wrap
            color: Theme.groups.invalid
            font: Theme.groups.tileSubtitle.font
        }
        AppText {
            width: parent.width - 2 * Theme.spacing.md
            text: "长度为 5-32 个字符，只能包含字母、数字和下划线。"
            wrapMode: Text.Wrap
            color: Theme.colors.textSecondary
            font: Theme.groups.tileSubtitle.font
        }
        AppText {
            width: parent.width - 2 * Theme.spacing.md
            text: section.model.texts.handleExplanation
            wrapMode: Text.Wrap
            color: Theme.colors.textSecondary
            font: Theme.groups.tileSubtitle.font
        }
        Item {
            objectName: "groupHandleLink"
            width: parent.width - 2 * Theme.spacing.md
            height: copyButton.height
            visible: section.model.handleLink.length > 0

            AppIcon {
                id: linkIcon

                anchors.verticalCenter: parent.verticalCenter
                width: Theme.groups.markSize
                height: width
                glyph: "alternate_email"
                color: Theme.groups.accent
            }
            AppText {
                objectName: "groupHandleLinkText"
                anchors.left: linkIcon.right
                anchors.leftMargin: Theme.spacing.sm
                anchors.right: copyButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: section.model.handleLink
                elide: Text.ElideRight
                color: Theme.groups.accent
            }
            IconButton {
                id: copyButton

                objectName: "groupHandleCopy"
                anchors.right: parent.right
                icon.source: "qrc:/app/assets/icons/content_copy.svg"
                icon.color: Theme.groups.accent
                tip: "复制"
                onClicked: section.model.copyLink()
            }
        }
    }
}
