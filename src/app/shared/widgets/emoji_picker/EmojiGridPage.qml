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

    cellWidth: Math.floor(width / columns)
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
