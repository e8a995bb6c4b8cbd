pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// Global search over the chat list, the contacts and the stored messages, as the user types.
// Embedded it lives in the desktop shell's right panel; routed it is the page of "/search".
AppPage {
    id: page

    objectName: "searchPage"

    required embedded

    viewModel: vm
    hasTopBar: false
    // Its own cancel button and Esc leave the page.
    hasBack: false
    color: Theme.colors.canvas

    // The field takes the keyboard once the page has been drawn.
    onFirstFrameShown: searchField.forceActiveFocus()

    SearchViewModel {
        id: vm

        embedded: page.embedded
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spacing.lg
            Layout.rightMargin: Theme.spacing.sm
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: Theme.spacing.xs

            AppTextField {
                id: searchField

                objectName: "searchField"
                Layout.fillWidth: true
                Layout.preferredHeight: 36
                leadingGlyph: "search"
                clearable: true
                placeholderText: qsTrId("search")
                text: vm.query
                onTextChanged: vm.query = text
                onCleared: vm.clear()
                Keys.onEscapePressed: vm.cancel()
            }

            Button {
                id: cancelButton
                objectName: "cancelButton"
                flat: true
                hoverEnabled: true
                text: qsTrId("cancel")
                Accessible.name: text
                onClicked: vm.cancel()
                contentItem: Text {
                    text: cancelButton.text
                    color: Theme.accent
                    font: Theme.labelMedium.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: StateLayer {
                    implicitWidth: 52
                    implicitHeight: 36
                    control: cancelButton
                    radius: Theme.radius.sm
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: vm.query.length === 0
                spacing: Theme.spacing.md

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    glyph: "search"
                    color: Theme.colors.textSecondary
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("search_chats_contacts_messages")
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.labelMedium.size
                }
            }

            Column {
                objectName: "noResults"
                anchors.centerIn: parent
                visible: vm.noResults
                spacing: Theme.spacing.md

                AppIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 48
                    height: 48
                    glyph: "search_off"
                    color: Theme.colors.textSecondary
                }
                AppText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTrId("no_search_results")
                    color: Theme.colors.textSecondary
                    font.pixelSize: Theme.labelMedium.size
                }
            }

            Flickable {
                id: results
                objectName: "results"
                anchors.fill: parent
                visible: vm.query.length > 0 && !vm.noResults
                clip: true
                contentWidth: width
                contentHeight: sections.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: sections
                    width: results.width

                    SearchSectionHeader {
                        visible: vm.chatCount > 0
                        text: qsTrId("tab_chat")
                    }
                    Repeater {
                        model: vm.chats

                        SearchResultItem {
                            objectName: "chatResult"
                            width: sections.width
                            ownerList: results
                            onTapped: row => vm.openChat(row)
                        }
                    }

                    SearchSectionHeader {
                        visible: vm.contactCount > 0
                        text: qsTrId("tab_contacts")
                    }
                    Repeater {
                        model: vm.contacts

                        SearchResultItem {
                            objectName: "contactResult"
                            width: sections.width
                            ownerList: results
                            onTapped: row => vm.openContact(row)
                        }
                    }

                    SearchSectionHeader {
                        visible: vm.messageCount > 0
                        text: qsTrId("chat_history")
                    }
                    Repeater {
                        model: vm.messages

                        SearchMessageItem {
                            objectName: "messageResult"
                            width: sections.width
                            ownerList: results
                            onTapped: row => vm.openMessage(row)
                        }
                    }
                }
            }
        }
    }
}
