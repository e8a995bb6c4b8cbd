pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Chat

// The links, files or voice messages of the page as rows on cards, the ring under them while
// more may come.
AppListView {
    id: list

    required property MediaListViewModel pageModel
    // For the trailing ring (the page's `footer`).
    readonly property bool hasMore: pageModel.hasMore
    readonly property real footerPadding: Theme.profileMedia.footerPadding

    objectName: "mediaRows"
    topMargin: Theme.profileMedia.cardGap
    bottomMargin: Theme.profileMedia.cardGap
    model: pageModel.items
    Accessible.name: pageModel.title
    delegate: pageModel.form === "voice" ? voiceRow : pageModel.form === "files" ? fileRow : linkCard


    Component {
        id: voiceRow

        MediaVoiceRow {
            playingId: list.pageModel.playingId
            onTapped: row => list.pageModel.playVoice(row)
        }
    }

    Component {
        id: fileRow

        MediaFileRow {
            onTapped: row => list.pageModel.copyFileLink(row)
        }
    }

    Component {
        id: linkCard

        MediaLinkCard {
            onCopied: url => list.pageModel.copyLink(url)
        }
    }

    MediaListPaging {
        view: list
        pageModel: list.pageModel
    }
}
