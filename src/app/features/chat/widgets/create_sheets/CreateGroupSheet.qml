import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The list's header and rows reach the sheet's view model by id; this qmllint cannot follow
// ids into a ListView's header component without bound components, which this sheet's
// rows do not load under yet.
// qmllint disable unqualified

// The create-group sheet: name, avatar, public or private, and the members picked from the
// contacts. Names and contact texts show as plain text.
CreateSheetFrame {
    id: sheet

    readonly property CreateGroupSheetViewModel viewModel: vm

    objectName: "createGroupSheet"
    title: qsTrId("create_group")
    heightFraction: 0.9
    canCreate: vm.canCreate
    creating: vm.busy
    failure: vm.error
    onCreateRequested: vm.create()
    onClosed: vm.sheetClosed()

    CreateGroupSheetViewModel {
        id: vm

        onFinished: sheet.close()
    }

    ListView {
        id: list

        objectName: "memberList"
        anchors.fill: parent
        model: vm.contactsLoading ? null : vm.candidates
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        header: ColumnLayout {
            width: list.width
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing.lg
                spacing: Theme.spacing.lg

                AvatarPickTile {
                    radius: Theme.radius.lg
                    picture: vm.avatarUrl
                    glyph: "camera"
                    onPicked: file => vm.pickAvatar(file)
                }
                AppTextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    filled: false
                    placeholderText: qsTrId("group_name")
                    font: Theme.titleMedium.font
                    onTextChanged: vm.name = text
                }
            }
            GroupTypeOption {
                objectName: "publicOption"
                Layout.fillWidth: true
                glyph: "public"
                title: qsTrId("public_group")
                subtitle: qsTrId("anyone_can_join")
                selected: vm.isPublic
                onClicked: vm.isPublic = true
            }
            GroupTypeOption {
                objectName: "privateOption"
                Layout.fillWidth: true
                glyph: "lock"
                title: qsTrId("private_group")
                subtitle: qsTrId("invite_only")
                selected: !vm.isPublic
                onClicked: vm.isPublic = false
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                Layout.topMargin: Theme.spacing.sm
                color: Theme.divider
            }
            AppTextField {
                objectName: "searchField"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.lg
                Layout.rightMargin: Theme.spacing.lg
                Layout.topMargin: Theme.spacing.md
                leadingGlyph: "search"
                placeholderText: "搜索好友"
                onTextChanged: vm.searchText = text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spacing.lg
                Layout.rightMargin: Theme.spacing.sm
                Layout.topMargin: 6
                spacing: Theme.spacing.sm

                AppText {
                    objectName: "hintText"
                    Layout.fillWidth: true
                    text: vm.hintText
                    color: Theme.colors.textSecondary
                    font: Theme.bodySmall.font
                    wrapMode: Text.Wrap
                }
                AppTextButton {
                    objectName: "reloadButton"
                    visible: !vm.contactsLoading
                    text: "刷新好友"
                    onClicked: vm.reloadContacts()
                }
            }
            ListView {
                objectName: "chipStrip"
                Layout.fillWidth: true
                Layout.preferredHeight: 84
                Layout.leftMargin: Theme.spacing.md
                visible: vm.chipCount > 0
                orientation: ListView.Horizontal
                spacing: Theme.spacing.xs
                model: vm.chips
                delegate: Item {
                    id: chip

                    required property string uuid
                    required property string contactId
                    required property string name
                    required property string avatar

                    objectName: "chip"
                    width: 64
                    height: 84

                    AvatarWidget {
                        x: 8
                        y: 8
                        size: 48
                        name: chip.name
                        avatarUrl: chip.avatar
                        userId: chip.contactId
                    }
                    Rectangle {
                        x: 42
                        y: 4
                        width: 18
                        height: 18
                        radius: width / 2
                        color: Theme.colors.destructive

                        AppIcon {
                            anchors.centerIn: parent
                            width: 12
                            height: 12
                            glyph: "close"
                            color: Theme.colors.onAccent
                        }
                        TapHandler {
                            onTapped: vm.toggle(chip.uuid)
                        }
                    }
                    AppText {
                        y: 60
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: chip.name
                        font: Theme.bodySmall.font
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: vm.chipCount > 0
                color: Theme.divider
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing.lg
                Layout.bottomMargin: Theme.spacing.sm

                AppText {
                    text: qsTrId("select_members")
                    color: Theme.colors.accent
                    font: Theme.titleSmall.font
                }
                Item {
                    Layout.fillWidth: true
                }
                AppText {
                    objectName: "selectedCountText"
                    visible: vm.selectedCount > 0
                    text: qsTrId("selected_count") + " " + vm.selectedCount
                    color: Theme.colors.textSecondary
                    font: Theme.bodySmall.font
                }
            }
        }

        // Enter or Space toggles the row the keyboard is on, as a click does.
        delegate: AppListRow {
            id: row

            required property string uuid
            required property string contactId
            required property string name
            required property string avatar
            required property bool online
            required selected

            objectName: "memberRow"
            width: list.width
            implicitHeight: 64
            leftPadding: Theme.spacing.lg
            rightPadding: Theme.spacing.lg
            text: name
            onClicked: vm.toggle(uuid)
            contentItem: RowLayout {
                spacing: Theme.spacing.md

                AvatarWidget {
                    size: 44
                    name: row.name
                    avatarUrl: row.avatar
                    userId: row.contactId
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing.xxs

                    AppText {
                        Layout.fillWidth: true
                        text: row.name
                        font: Theme.titleSmall.font
                        elide: Text.ElideRight
                    }
                    AppText {
                        text: row.online ? qsTrId("online") : qsTrId("recently_online")
                        color: row.online ? Theme.colors.success : Theme.colors.textSecondary
                        font: Theme.bodySmall.font
                    }
                }
                SelectionMark {
                    selected: row.selected
                }
            }
        }

        footer: Item {
            width: list.width
            height: vm.contactsLoading || vm.candidateCount === 0 ? Math.max(220, list.height - (list.headerItem ? list.headerItem.height : 0)) : 24

            AppSpinner {
                objectName: "contactsSpinner"
                anchors.centerIn: parent
                visible: vm.contactsLoading
            }
            ColumnLayout {
                anchors.centerIn: parent
                width: parent.width - 64
                visible: !vm.contactsLoading && vm.candidateCount === 0
                spacing: Theme.spacing.sm

                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 48
                    Layout.preferredHeight: 48
                    glyph: "group"
                    color: Theme.colors.textMuted
                }
                AppText {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.emptyTitle
                    font: Theme.titleSmall.font
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "emptyDetail"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: vm.emptyDetail
                    color: Theme.colors.textSecondary
                    font: Theme.bodySmall.font
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
