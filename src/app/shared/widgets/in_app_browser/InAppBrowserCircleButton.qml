import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A 36 × 36 circle with a 20-point icon, in the browser header.
IconButton {
    id: button

    property string glyph

    implicitWidth: Theme.inAppBrowser.circleSize
    implicitHeight: Theme.inAppBrowser.circleSize
    icon.source: "qrc:/app/assets/icons/" + button.glyph + ".svg"
    icon.width: Theme.inAppBrowser.circleIconSize
    icon.height: Theme.inAppBrowser.circleIconSize
    icon.color: Theme.inAppBrowser.circleIcon

    background: Rectangle {
        radius: width / 2
        color: Theme.inAppBrowser.circleFill

        StateLayer {
            control: button
            radius: parent.radius
        }
    }
}
