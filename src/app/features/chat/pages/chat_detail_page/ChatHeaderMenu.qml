import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The menu of a group's or channel's more-options button, built from the entries the page
// object gives (maps of "value", "glyph", "text", "destructive"; a "divider" draws a line)
// and opened from the button with its right edge on the button's and its top 50 px below the
// button's top. Picking an entry reports its value; dismissing reports nothing.
AppMenu {
    id: menu

    signal chosen(string value)

    function openFrom(button: Item, entries: list<var>) {
        menu.clearEntries()
        for (const entry of entries) {
            if (entry.value === "divider")
                menu.addEntry(dividerComponent, {})
            else
                menu.addEntry(entryComponent, { entry: entry })
        }
        menu.popup(button, button.width - Theme.chatHeader.menuWidth, Theme.chatHeader.menuDrop)
    }

    width: Theme.chatHeader.menuWidth
    color: Theme.chatHeader.menuFill

    Component {
        id: entryComponent

        AppMenuItem {
            required property var entry

            objectName: "chatMenu_" + entry.value
            text: entry.text
            glyph: entry.glyph
            destructive: entry.destructive
            icon.width: Theme.chatHeader.iconSize
            icon.height: Theme.chatHeader.iconSize
            onTriggered: menu.chosen(entry.value)
        }
    }

    Component {
        id: dividerComponent

        AppMenuSeparator {}
    }
}
