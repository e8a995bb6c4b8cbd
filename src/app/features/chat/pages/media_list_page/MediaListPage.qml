import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// What one conversation shared, of one kind: photos and videos as a grid, links, files or
// voice messages, a page at a time as the list nears its end; a ring until the first page,
// "暂无" and the kind when there is nothing.
AppPage {
    id: root

    required property string chatId
    required title
    required property string type

    objectName: "mediaListPage"
    viewModel: browser
    centerTitle: true
    color: Theme.profileMedia.pageFill
    topBarColor: Theme.profileMedia.barFill
    titleColor: Theme.profileMedia.barTitle.color
    backColor: Theme.profileMedia.accent

    MediaListViewModel {
        id: browser

        chatId: root.chatId
        title: root.title
        type: root.type
    }

    AppSpinner {
        objectName: "mediaListLoading"
        anchors.centerIn: parent
        visible: browser.loading
        color: Theme.profileMedia.accent
    }

    Column {
        objectName: "mediaListEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.spacing.xl
        visible: browser.empty
        spacing: Theme.profileMedia.emptyGap

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.profileMedia.emptyIconSize
            height: width
            glyph: browser.emptyIcon
            color: Theme.profileMedia.emptyIcon
        }
        AppText {
            objectName: "mediaListEmptyText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: browser.emptyText
            font: Theme.profileMedia.emptyText.font
            color: Theme.profileMedia.emptyText.color
        }
    }

    // The lists' trailing ring, made here: Qt 6.4 cannot make a view's footer declared in a
    // file whose components are bound.
    Component {
        id: trailing

        MediaListFooter {}
    }

    // Made once there is something to list, with the form of the page's kind.
    Loader {
        readonly property bool shown: !browser.loading && !browser.empty

        anchors.fill: parent
        onShownChanged: {
            if (shown)
                setSource(browser.form === "grid" ? "MediaGrid.qml" : "MediaRows.qml", { pageModel: browser, footer: trailing })
            else
                source = ""
        }
    }
}
