pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The create-channel sheet: name, description, avatar, public or private, in one list that
// scrolls with the sheet. Texts show as plain text.
CreateSheetFrame {
    id: sheet

    readonly property CreateChannelSheetViewModel viewModel: vm

    objectName: "createChannelSheet"
    title: qsTrId("create_channel")
    heightFraction: 0.8
    canCreate: vm.canCreate
    creating: vm.busy
    failure: vm.error
    onCreateRequested: vm.create()
    onClosed: vm.sheetClosed()

    CreateChannelSheetViewModel {
        id: vm

        onFinished: sheet.close()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 96
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column

            width: parent.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing.lg
                spacing: Theme.spacing.lg

                AvatarPickTile {
                    radius: width / 2
                    picture: vm.avatarUrl
                    glyph: "megaphone"
                    onPicked: file => vm.pickAvatar(file)
                }
                AppTextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    filled: false
                    placeholderText: qsTrId("channel_name")
                    font: Theme.titleMedium.font
                    onTextChanged: vm.name = text
                }
            }
            ScrollView {
                objectName: "descriptionScroll"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.lg
                Layout.rightMargin: Theme.spacing.lg
                // At most three lines high; more scrolls inside.
                Layout.preferredHeight: Math.min(descriptionField.implicitHeight, descriptionField.topPadding
                                                 + descriptionField.bottomPadding + 3 * fontMetrics.height)

                FontMetrics {
                    id: fontMetrics

                    font: descriptionField.font
                }
                TextArea {
                    id: descriptionField

                    objectName: "descriptionField"
                    placeholderText: qsTrId("channel_description_optional")
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: Theme.labelMedium.size
                    padding: Theme.spacing.md
                    color: Theme.onSurface
                    onTextChanged: vm.description = text
                    background: Rectangle {
                        color: "transparent"
                        radius: Theme.radius.md
                        border.width: 1
                        border.color: Theme.divider
                    }
                }
            }
            GroupTypeOption {
                objectName: "publicOption"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spacing.md
                glyph: "public"
                title: qsTrId("public_channel")
                subtitle: qsTrId("anyone_can_subscribe")
                selected: vm.isPublic
                onClicked: vm.isPublic = true
            }
            GroupTypeOption {
                objectName: "privateOption"
                Layout.fillWidth: true
                glyph: "lock"
                title: qsTrId("private_channel")
                subtitle: qsTrId("invite_only_subscribe")
                selected: !vm.isPublic
                onClicked: vm.isPublic = false
            }
        }
    }
}
