import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A row of a list or sheet as desktop users expect it: hover and pressed tints, the selected
// row marked, a focus ring when reached by the keyboard, Enter or Space activates it. A right
// click, the Menu key or Shift+F10 asks for its context menu: at the pointer, or (from the
// keyboard) under the row. Outside a ListView (which walks its own rows) the arrow keys move
// to the row above or below; Shift+Tab leaves its list. `text` is its accessible name; the look
// is its contentItem.
AbstractButton {
    id: row

    property bool selected: false
    // False inside a list that walks its rows itself (a ListView's delegate does by default).
    property bool walksByArrows: !ListView.view
    // Under the states: opaque where the row slides over something.
    property color color: "transparent"
    // The list whose rows Shift+Tab leaves as one, for the focus stop before it: not the row
    // above, nor the list itself, which hands the focus straight back to its current row. The
    // AppListView the row sits in unless set.
    property Item ownerList: null

    // `position` is in the row's coordinates; `fromKeyboard` places the menu under the row.
    signal contextMenuRequested(point position, bool fromKeyboard)

    function walk(event: KeyEvent, forward: bool) {
        event.accepted = row.walksByArrows
        if (event.accepted)
            row.nextItemInFocusChain(forward)?.forceActiveFocus(Qt.TabFocusReason)
    }
    function enclosingList(): Item {
        if (row.ownerList)
            return row.ownerList
        for (let item = row.parent; item; item = item.parent) {
            if (item instanceof AppListView)
                return item
        }
        return null
    }
    function leaveList(event: KeyEvent) {
        const list = row.enclosingList()
        const before = list ? list.nextItemInFocusChain(false) : null
        event.accepted = before !== null
        before?.forceActiveFocus(Qt.BacktabFocusReason)
    }

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0

    Accessible.role: Accessible.ListItem
    Accessible.name: text
    Accessible.selected: selected
    Accessible.onPressAction: row.clicked()

    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()
    Keys.onUpPressed: event => row.walk(event, false)
    Keys.onDownPressed: event => row.walk(event, true)
    Keys.onMenuPressed: row.contextMenuRequested(Qt.point(0, row.height), true)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)) {
            row.contextMenuRequested(Qt.point(0, row.height), true)
            event.accepted = true
        } else if (event.key === Qt.Key_Backtab || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))) {
            row.leaveList(event)
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => row.contextMenuRequested(eventPoint.position, false)
    }

    background: Rectangle {
        color: row.selected ? Theme.colors.selection : row.color

        Rectangle {
            anchors.fill: parent
            color: row.down ? Theme.colors.pressed : row.hovered ? Theme.colors.hover : "transparent"
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            // A list's current row takes the focus with no Tab: ring it unless a click did.
            border.width: row.visualFocus || (row.activeFocus && row.focusReason !== Qt.MouseFocusReason) ? 2 : 0
            border.color: Theme.colors.accent
        }
    }
}
