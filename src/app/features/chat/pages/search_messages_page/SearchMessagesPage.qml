pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// "搜索消息" in one conversation's messages (a group's, a channel's, or the private chat with a
// user, whose field takes the focus at once): the hits of the query typed, a card each; a ring
// while the search runs; the prompt or "未找到相关消息" under a search icon otherwise.
AppPage {
    id: root

    required property string chatId
    required property string chatName
    // "group", "channel" or "user" (then `chatId` is the user's id).
    property string kind: "group"

    objectName: "searchMessagesPage"
    viewModel: pageModel
    title: "搜索消息"
    centerTitle: true
    color: Theme.profileMedia.pageFill
    topBarColor: Theme.profileMedia.barFill
    titleColor: Theme.profileMedia.barTitle.color
    backColor: Theme.profileMedia.accent

    SearchMessagesViewModel {
        id: pageModel

        chatId: root.chatId
        chatName: root.chatName
        kind: root.kind
    }

    Component.onCompleted: {
        if (pageModel.isUser)
            field.forceActiveFocus()
    }

    Rectangle {
        id: strip

        objectName: "searchMessagesStrip"
        width: parent.width
        height: field.height + 2 * Theme.profileMedia.searchStripPadding
        color: Theme.profileMedia.barFill

        AppTextField {
            id: field

            objectName: "searchMessagesField"
            x: Theme.profileMedia.searchStripPadding
            y: Theme.profileMedia.searchStripPadding
            width: parent.width - 2 * Theme.profileMedia.searchStripPadding
            leadingGlyph: "search"
            clearable: true
            fill: Theme.profileMedia.searchBoxFill
            placeholderText: pageModel.hint
            placeholderTextColor: Theme.profileMedia.searchHint
            font: Theme.profileMedia.searchField.font
            color: Theme.profileMedia.searchField.color
            text: pageModel.query
            onTextChanged: pageModel.query = text
        }
    }

    Item {
        anchors.top: strip.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        AppSpinner {
            objectName: "searchMessagesBusy"
            anchors.centerIn: parent
            visible: pageModel.searching
            color: Theme.profileMedia.accent
        }

        Column {
            objectName: "searchMessagesEmpty"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacing.xl
            visible: !pageModel.searching && !pageModel.hasHits
            spacing: Theme.profileMedia.emptyGap

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.profileMedia.emptyIconSize
                height: width
                glyph: "search"
                color: Theme.profileMedia.searchPromptIcon
            }
            AppText {
                objectName: "searchMessagesEmptyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: pageModel.emptyText
                font: Theme.profileMedia.emptyText.font
                color: Theme.profileMedia.emptyText.color
            }
        }

        AppListView {
            objectName: "searchMessagesHits"
            anchors.fill: parent
            visible: !pageModel.searching && pageModel.hasHits
            topMargin: Theme.profileMedia.cardGap
            bottomMargin: Theme.profileMedia.cardGap
            model: pageModel.hits
            Accessible.name: root.title
            delegate: SearchHitCard {}
        }
    }
}
