pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Contacts

// Finds users, groups and channels: the search field, then the introduction, the progress,
// the error, the results or the empty state. Routed it is a full-screen modal page that Esc
// and the top bar's control close; embedded in the desktop panel, its back arrow closes the
// panel.
AppPage {
    id: root

    required embedded

    viewModel: pageModel
    title: pageModel.texts.search ?? ""
    centerTitle: true
    leading: IconButton {
        objectName: "newContactClose"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.embedded
        icon.source: "qrc:/app/assets/icons/arrow_back.svg"
        icon.color: Theme.topBarForeground
        tip: qsTrId("back")
        onClicked: pageModel.closePanel()
    }

    NewContactViewModel {
        id: pageModel

        objectName: "newContactViewModel"
        embedded: root.embedded
        onFocusRequested: searchField.forceActiveFocus()
    }

    AppTextField {
        id: searchField

        objectName: "newContactSearchField"
        x: Theme.spacing.lg
        y: Theme.spacing.sm
        width: parent.width - 2 * Theme.spacing.lg
        height: Theme.contacts.searchHeight
        leadingGlyph: "search"
        clearable: true
        placeholderText: pageModel.texts.search_user_group_channel ?? ""
        text: pageModel.query
        onTextChanged: pageModel.query = text
        onAccepted: pageModel.submit()
        onCleared: pageModel.clear()
    }

    Item {
        id: bodyArea

        anchors.top: searchField.bottom
        anchors.topMargin: Theme.spacing.sm
        anchors.bottom: parent.bottom
        width: parent.width

        SearchNotice {
            objectName: "newContactIntro"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing.xl, 420)
            visible: pageModel.body === NewContactViewModel.Intro
            glyph: "person_add"
            lines: [pageModel.texts.search_user_to_chat ?? "", pageModel.texts.no_need_add_friend ?? "",
                pageModel.texts.also_search_public_groups ?? ""]
        }

        AppSpinner {
            objectName: "newContactLoading"
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: pageModel.body === NewContactViewModel.Loading
        }

        SearchNotice {
            objectName: "newContactError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing.xl, 420)
            visible: pageModel.body === NewContactViewModel.Failed
            glyph: "error_outline"
            glyphColor: Theme.contacts.failure
            lines: [pageModel.error]
        }

        SearchNotice {
            objectName: "newContactEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing.xl, 420)
            visible: pageModel.body === NewContactViewModel.Empty
            glyph: "search_off"
            lines: ["未找到用户", "尝试其他关键词"]
        }

        AppListView {
            objectName: "newContactResults"
            anchors.fill: parent
            visible: pageModel.body === NewContactViewModel.Results
            model: pageModel.results
            Accessible.name: "搜索结果"

            delegate: SearchResultTile {
                required property int index

                width: ListView.view.width
                onOpen: pageModel.openResult(index)
                onAdd: pageModel.addContact(index)
            }
        }
    }
}
