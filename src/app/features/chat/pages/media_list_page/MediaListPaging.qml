import QtQuick
import Lanmere.Chat

// Tells the page's model where `view` stands, margins counted as content: each scroll, and
// each change of its rows or its height, which may leave the view unfilled.
QtObject {
    id: paging

    required property ItemView view
    required property MediaListViewModel pageModel

    readonly property real offset: view.contentY - view.originY + view.topMargin
    readonly property real extent: view.contentHeight + view.topMargin + view.bottomMargin

    function scrolled() {
        paging.pageModel.scrolled(paging.offset, paging.extent, paging.view.height)
    }
    function laidOut() {
        // Rows that just landed count only once the view has placed them.
        paging.view.forceLayout()
        paging.pageModel.laidOut(paging.offset, paging.extent, paging.view.height)
    }

    // Once the layout has settled: a view's height passes through several values as rows land.
    property Timer layoutCheck: Timer {
        interval: 0
        onTriggered: paging.laidOut()
    }
    property Connections viewWatch: Connections {
        function onContentYChanged() { paging.scrolled() }
        function onContentHeightChanged() { paging.layoutCheck.restart() }
        function onHeightChanged() { paging.layoutCheck.restart() }

        target: paging.view
    }
    property Connections pagesWatch: Connections {
        function onPagingChanged() { paging.layoutCheck.restart() }

        target: paging.pageModel
    }

    Component.onCompleted: paging.layoutCheck.restart()
}
