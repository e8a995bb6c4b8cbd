pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Groups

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

            Button {
                id: saveButton

                objectName: "groupEditSave"
                anchors.right: parent.right
                enabled: !form.model.saving
                focusPolicy: Qt.StrongFocus
                text: "保存更改"
                Accessible.name: text
                onClicked: form.model.save()

                contentItem: Item {
                    implicitWidth: saveLabel.implicitWidth
                    implicitHeight: saveLabel.implicitHeight

                    AppText {
                        id: saveLabel

                        anchors.centerIn: parent
                        visible: !form.model.saving
                        text: saveButton.text
                        color: Theme.colors.onAccent
                        font: Theme.labelLarge.font
                    }
                    AppSpinner {
                        objectName: "groupEditSaveSpinner"
                        anchors.centerIn: parent
                        width: Theme.groups.markSize
                        height: width
                        visible: form.model.saving
                        color: Theme.colors.onAccent
                    }
                }
                background: Rectangle {
                    radius: Theme.groups.fieldRadius
                    color: Theme.groups.accent
                    opacity: saveButton.enabled ? 1 : 0.6
                    border.width: saveButton.visualFocus ? 2 : 0
                    border.color: Theme.colors.textPrimary
                }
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
