pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Moments

// A moment's glass menu wherever a moment offers one (a feed card, the detail page): opened at
// a window point after a medium pulse, with the user's own entries or someone else's, and what
// each entry does. `succeeded` tells that the server took an action.
Item {
    id: host

    // What the glass blurs.
    property Item blurSource: null
    property alias deleteFailureText: menuModel.deleteFailureText

    signal succeeded(string key)

    function open(record: moment, at: point) {
        menuModel.opening()
        const own = menuModel.isOwn(record)
        const corner = menuModel.position(at.x, at.y, host.Window.width, host.Window.height)
        menuComponent.createObject(host, {
            record: record,
            isOwnMoment: own,
            entries: menuModel.entries(own),
            x: corner.x,
            y: corner.y
        })
    }

    MomentCardMenuModel {
        id: menuModel

        objectName: "momentCardMenuModel"
        onSucceeded: key => host.succeeded(key)
    }

    Component {
        id: menuComponent

        GlassPopupMenu {
            id: menu

            required property moment record

            objectName: "momentMenu"
            blurSource: host.blurSource
            onAction: key => menuModel.act(menu.record, key)
            onClosed: menu.destroy()
            Component.onCompleted: menu.open()
        }
    }
}
