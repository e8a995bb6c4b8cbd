import QtQuick
import Lanmere.Chat

// Opens the create sheets over the window this item is in; each sheet goes when it closes.
Item {
    id: launcher

    function showCreateGroupSheet() {
        const sheet = groupSheet.createObject(launcher) as CreateGroupSheet
        sheet.open()
    }

    function showCreateChannelSheet() {
        const sheet = channelSheet.createObject(launcher) as CreateChannelSheet
        sheet.open()
    }

    Component {
        id: groupSheet

        CreateGroupSheet {
            onClosed: destroy()
        }
    }
    Component {
        id: channelSheet

        CreateChannelSheet {
            onClosed: destroy()
        }
    }
}
