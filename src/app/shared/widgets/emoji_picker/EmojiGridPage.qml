pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One tab's grid of square cells, built as they scroll into view. The arrow keys move
// between cells; Enter picks and the menu key toggles the favourite.
GridView {
    id: grid

    required property EmojiPickerPanelModel panelModel
    required property int columns
    // The page shown: only its grid is in the keyboard's tab chain.
    property bool current: true

    // A wide panel (a moment's detail page fills the window) takes more columns rather than
    // drawing each emoji a hand's width across.
    readonly property int shownColumns: Math.max(columns, Math.floor(width / 64))

    cellWidth: Math.floor(width / shownColumns)
    cellHeight: cellWidth
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: true
    activeFocusOnTab: current
    currentIndex: -1
    highlightFollowsCurrentItem: true
    highlight: Rectangle {
        radius: Theme.radius.sm
        color: grid.activeFocus ? Theme.colors.selection : "transparent"
    }

    function act(held) {
        if (currentItem)
            (currentItem as EmojiGridCell).act(held);
    }

    Keys.onReturnPressed: act(false)
    Keys.onEnterPressed: act(false)
    Keys.onMenuPressed: act(true)
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0;
    }

    delegate: EmojiGridCell {
        panelModel: grid.panelModel
        width: grid.cellWidth
        height: grid.cellHeight
    }
}
