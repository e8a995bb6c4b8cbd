pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The editor's sections in one scrolling column: header, description, type, handle, join
// settings, permissions (groups only) and delete; embedded, the save button leads them.
Flickable {
    id: form

    required property GroupEditViewModel model

    objectName: "groupEditForm"
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    contentHeight: sections.implicitHeight + Theme.spacing.xxl
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: sections

        x: Theme.spacing.lg
        width: form.width - 2 * Theme.spacing.lg
        topPadding: Theme.spacing.md
        spacing: Theme.spacing.lg

        Item {
            width: parent.width
            height: saveButton.implicitHeight
            visible: form.model.embedded

            PrimaryButton {
                id: saveButton

                objectName: "groupEditSave"
                anchors.right: parent.right
                width: implicitWidth
                leftPadding: Theme.spacing.xl
                rightPadding: Theme.spacing.xl
                busy: form.model.saving
                text: "保存更改"
                Accessible.name: text
                onClicked: form.model.save()
            }
        }

        GroupEditHeader {
            width: parent.width
            model: form.model
        }

        GroupEditCard {
            width: parent.width
            title: "简介"

            Column {
                width: parent.width
                padding: Theme.spacing.md

                ScrollView {
                    objectName: "groupDescriptionScroll"
                    width: parent.width - 2 * Theme.spacing.md
                    height: Math.min(descriptionField.implicitHeight, descriptionField.topPadding
                                     + descriptionField.bottomPadding
                                     + Theme.groups.descriptionMaxLines * lineMetrics.height)

                    FontMetrics {
                        id: lineMetrics

                        font: descriptionField.font
                    }
                    TextArea {
                        id: descriptionField

                        objectName: "groupDescriptionField"
                        placeholderText: "添加简介..."
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        font: Theme.groups.tileTitle.font
                        color: Theme.colors.textPrimary
                        placeholderTextColor: Theme.colors.textSecondary
                        text: form.model.description
                        Accessible.name: "简介"
                        onTextChanged: form.model.description = text
                        background: null
                    }
                }
                AppText {
                    objectName: "groupDescriptionCounter"
                    width: parent.width - 2 * Theme.spacing.md
                    horizontalAlignment: Text.AlignRight
                    text: form.model.descriptionCounter
                    color: Theme.colors.textSecondary
                    font: Theme.groups.tileSubtitle.font
                }
            }
        }

        GroupEditCard {
            width: parent.width
            title: form.model.texts.typeTitle

            Column {
                width: parent.width

                GroupTypeRow {
                    objectName: "groupTypePublic"
                    width: parent.width
                    text: form.model.texts.publicTitle
                    subtitle: form.model.texts.publicSubtitle
                    chosen: form.model.isPublic
                    onClicked: form.model.isPublic = true
                }
                RowDivider {
                    inset: Theme.spacing.lg
                }
                GroupTypeRow {
                    objectName: "groupTypePrivate"
                    width: parent.width
                    text: form.model.texts.privateTitle
                    subtitle: form.model.texts.privateSubtitle
                    chosen: !form.model.isPublic
                    onClicked: form.model.isPublic = false
                }
            }
        }

        GroupHandleSection {
            width: parent.width
            model: form.model
        }

        GroupEditCard {
            width: parent.width
            title: form.model.texts.joinTitle

            PermissionTile {
                objectName: "groupJoinApproval"
                width: parent.width
                glyph: "group_add"
                text: form.model.texts.approvalTitle
                subtitle: form.model.texts.approvalSubtitle
                value: form.model.joinApproval
                onToggled: on => form.model.joinApproval = on
            }
        }

        GroupPermissionSection {
            width: parent.width
            visible: !form.model.isChannel
            model: form.model
        }

        GroupEditCard {
            width: parent.width

            SettingsDestructiveRow {
                objectName: "groupDelete"
                width: parent.width
                glyph: "delete"
                text: form.model.texts.deleteTitle
                onClicked: form.model.confirmDelete()
            }
        }
    }
}
