pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// The contact list: the title with the add-person button, the search box, the friend-request
// row with its badge, the two creation tiles, then the contacts grouped by initial letter with
// the index bar, or the empty state. Embedded in the desktop sidebar, its add, request and chat
// paths write the shell's panel and selection instead of pushing pages.
AppPage {
    id: root

    required embedded

    // Scrolls the list so the letter's section starts at its top: the list jumps to the
    // section's first row (which builds it, however far it lies; the positions of rows not
    // built are only estimates), then glides the header into place.
    function scrollToLetter(letter: string) {
        const row = pageModel.firstRowOf(letter)
        if (row < 0)
            return
        list.positionViewAtIndex(row, ListView.Beginning)
        let top = list.contentY
        const item = list.itemAtIndex(row)
        if (item !== null)
            top = item.y - list.sectionHeight
        const end = Math.max(list.originY, list.originY + list.contentHeight - list.height)
        scroll.to = Math.min(Math.max(top, list.originY), end)
        scroll.restart()
        pageModel.selectionClick()
    }

    viewModel: pageModel
    title: pageModel.title
    hasTopBar: false
    hasBack: false
    color: Theme.colors.surface

    ContactsViewModel {
        id: pageModel

        objectName: "contactsViewModel"
        embedded: root.embedded
    }

    // A click outside a control takes the keyboard focus away from whatever held it.
    backdrop: TapHandler {
        onTapped: root.forceActiveFocus()
    }

    Column {
        id: header

        width: parent.width
        topPadding: Theme.spacing.md

        Item {
            width: parent.width
            height: Math.max(titleText.implicitHeight, addButton.height) + Theme.spacing.sm

            AppText {
                id: titleText

                objectName: "contactsTitle"
                x: Theme.spacing.lg
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.title
                font: Theme.contacts.title.font
                color: Theme.contacts.title.color
            }
            IconButton {
                id: addButton

                objectName: "addPersonButton"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spacing.sm
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/app/assets/icons/person_add.svg"
                icon.color: Theme.colors.accent
                tip: "添加好友"
                onClicked: pageModel.addPerson()
            }
        }

        Item {
            width: parent.width
            height: Theme.contacts.searchHeight + Theme.spacing.sm

            AppTextField {
                id: searchField

                objectName: "contactsSearch"
                x: Theme.spacing.md
                width: parent.width - 2 * Theme.spacing.md
                height: Theme.contacts.searchHeight
                leadingGlyph: "search"
                clearable: true
                placeholderText: pageModel.searchHint
                onTextChanged: pageModel.query = text
            }
        }

        FriendRequestEntryRow {
            objectName: "friendRequestRow"
            width: parent.width
            badgeText: pageModel.badgeText
            onClicked: pageModel.openFriendRequests()
        }

        ContactsActionTile {
            objectName: "createGroupTile"
            width: parent.width
            glyph: "group_add"
            text: pageModel.createGroupText
            onClicked: {
                pageModel.selectionClick()
                createSheets.item?.showCreateGroupSheet()
            }
        }

        ContactsActionTile {
            objectName: "createChannelTile"
            width: parent.width
            glyph: "campaign"
            text: pageModel.createChannelText
            onClicked: {
                pageModel.selectionClick()
                createSheets.item?.showCreateChannelSheet()
            }
        }

        Rectangle {
            width: parent.width
            height: Theme.dividerThickness
            color: Theme.colors.separator
        }
    }

    ContactList {
        id: list

        objectName: "contactList"
        y: header.height
        width: parent.width
        height: parent.height - y
        visible: !pageModel.empty
        model: pageModel.rows
        Accessible.name: pageModel.title

        delegate: ContactListItem {
            width: ListView.view.width
            pageColor: root.color
            onOpenChat: pageModel.openChat(index)
            onOpenProfile: {
                pageModel.selectionClick()
                pageModel.openProfile(index)
            }
        }

        NumberAnimation on contentY {
            id: scroll

            running: false
            duration: Motion.duration(200)
            easing.type: Easing.OutCubic
        }
    }

    AlphabetIndexBar {
        objectName: "alphabetIndexBar"
        anchors.right: parent.right
        anchors.rightMargin: Theme.contacts.indexEdge
        y: list.y
        height: list.height
        visible: !pageModel.empty
        letters: pageModel.letters
        onLetterSelected: letter => root.scrollToLetter(letter)
        onLetterChanged: letter => pageModel.showLetter(letter)
        onDragEnd: pageModel.hideLetter()
    }

    Rectangle {
        objectName: "letterOverlay"
        x: (list.width - width) / 2
        y: list.y + (list.height - height) / 2
        width: Theme.contacts.overlaySize
        height: width
        radius: Theme.contacts.overlayRadius
        visible: pageModel.dragLetter !== ""
        color: Theme.contacts.letterOverlayFill

        AppText {
            objectName: "letterOverlayText"
            anchors.centerIn: parent
            text: pageModel.dragLetter
            font: Theme.contacts.overlayLetter.font
            color: Theme.contacts.overlayLetter.color
        }
    }

    ContactsEmptyState {
        objectName: "contactsEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        y: list.y + Math.max(0, (list.height - height) / 2)
        visible: pageModel.empty
        title: pageModel.emptyTitle
        hint: pageModel.emptyHint
    }

    // The create sheets live with the conversation list's area; the registry names them.
    Loader {
        id: createSheets

        source: Pages.build("CreateSheets", {}).file
    }
}
