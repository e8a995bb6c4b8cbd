pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Chat

// Photos and videos three to a row, square, 2 px apart and 2 px in from the edges; a video
// carries its badge; a cell opens its viewer.
GridView {
    id: grid

    required property MediaListViewModel pageModel
    readonly property real gap: Theme.profileMedia.gridGap
    // For the trailing ring (the page's `footer`).
    readonly property bool hasMore: pageModel.hasMore
    readonly property real footerPadding: 0

    objectName: "mediaGrid"
    leftMargin: gap
    topMargin: gap
    bottomMargin: gap
    cellWidth: Math.floor((width - gap) / Theme.profileMedia.gridColumns)
    cellHeight: cellWidth
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    keyNavigationEnabled: true
    model: pageModel.items
    Accessible.name: pageModel.title

    ScrollBar.vertical: ScrollBar {
        policy: ScrollBar.AsNeeded
    }


    delegate: MediaGridCell {
        width: grid.cellWidth - grid.gap
        height: grid.cellHeight - grid.gap
        onOpened: row => grid.pageModel.openPreview(row)
    }

    MediaListPaging {
        view: grid
        pageModel: grid.pageModel
    }
}
