import QtQuick
import QtQuick.Controls
import Lanmere.Core

// A context menu in the kit's look. openFor() places it at the pointer, or (asked from the
// keyboard) under the item with its first entry current, so the arrows walk it, Enter or
// Space picks and Esc closes. Entries are AppMenuItems (and MenuSeparators).
Menu {
    id: menu

    property color color: Theme.colors.surfaceFloating

    // `position` is in `item`'s coordinates, as AppListRow's contextMenuRequested gives it.
    function openFor(item: Item, position: point, fromKeyboard: bool) {
        if (fromKeyboard)
            menu.popup(item, 0, item.height)
        else
            menu.popup(item, position.x, position.y)
        menu.currentIndex = fromKeyboard ? 0 : -1
    }

    // Entries are made with the menu as their owner: made without one, the script engine owns
    // them, and its garbage collector may delete an entry the menu still shows.
    function addEntry(component: Component, properties: var) {
        menu.addItem(component.createObject(menu, properties ?? {}))
    }

    function insertEntry(index: int, component: Component, properties: var) {
        menu.insertItem(index, component.createObject(menu, properties ?? {}))
    }

    function clearEntries() {
        while (menu.count > 0)
            menu.removeItem(menu.itemAt(0))
    }

    focus: true
    padding: Theme.spacing.xs

    background: Rectangle {
        implicitWidth: 200
        radius: Theme.radius.md
        color: menu.color
        border.width: 0.5
        border.color: Theme.colors.separator
    }
}
