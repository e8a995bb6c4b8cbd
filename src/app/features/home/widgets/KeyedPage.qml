pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Home

// A page that lives as long as its key: another key builds a fresh page, the same key keeps
// the shown one (and its state) while its inputs change.
Item {
    id: root

    property string key
    property string page
    property var inputs: ({})
    property bool active: true

    signal closeRequested

    Repeater {
        model: root.active && root.page.length > 0 ? [root.key] : []

        HomeSubPage {
            required property string modelData

            objectName: root.objectName + "Page"
            width: root.width
            height: root.height
            page: root.page
            inputs: root.inputs
            onCloseRequested: root.closeRequested()
        }
    }
}
