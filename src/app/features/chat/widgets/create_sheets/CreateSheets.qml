import QtQuick
import QtQuick.Controls
import app

// Opens the create sheets over the window this item is in; each sheet goes when it closes.
Item {
    id: launcher

    function showCreateGroupSheet() {
        groupSheet.createObject(launcher).open()
    }

    function showCreateChannelSheet() {
        channelSheet.createObject(launcher).open()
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
