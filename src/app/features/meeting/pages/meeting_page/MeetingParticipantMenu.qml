pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Meeting

// The host's menu on a participant's row, built from the row's entries (MeetingMenuEntry
// values) and opened under its button; an entry picked reports the row's user and its value.
AppMenu {
    id: menu

    property string userId

    signal chosen(string userId, string value)

    function openFrom(button: Item, userId: string, entries: list<var>, fromKeyboard: bool) {
        menu.clearEntries()
        menu.userId = userId
        for (const entry of entries)
            menu.addEntry(entryComponent, { entry: entry })
        menu.openFor(button, Qt.point(0, button.height), fromKeyboard)
    }

    objectName: "meetingParticipantMenu"

    Component {
        id: entryComponent

        AppMenuItem {
            required property var entry

            objectName: "meetingMenu_" + entry.value
            text: entry.text
            glyph: entry.glyph
            destructive: entry.destructive
            onTriggered: menu.chosen(menu.userId, entry.value)
        }
    }
}
