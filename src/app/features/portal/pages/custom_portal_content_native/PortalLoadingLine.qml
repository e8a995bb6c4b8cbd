import QtQuick
import Lanmere.Core

// The portal's indeterminate loading line: a short bar in the accent colour running along a
// transparent track while `running`; an empty gap otherwise.
Item {
    id: root

    property bool running: false

    clip: true

    Rectangle {
        id: bar

        width: root.width / 3
        height: root.height
        visible: root.running
        color: Theme.inAppBrowser.accent

        NumberAnimation on x {
            from: -bar.width
            to: root.width
            duration: 1200
            loops: Animation.Infinite
            running: Motion.enabled && root.running && root.visible
        }
    }
}
