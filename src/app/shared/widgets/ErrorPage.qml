import QtQuick
import Lanmere.Core
import Lanmere.Kit

// What the router shows for a location no route matches.
Rectangle {
    id: root

    // "页面不存在: " and the location, from the router.
    required property string message

    color: Theme.pageBackground

    AppText {
        objectName: "errorMessage"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        text: root.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.onBackground
        font: Theme.bodyLarge.font
    }
}
