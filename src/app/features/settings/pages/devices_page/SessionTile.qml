pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// One other session: its type icon, name, address and last activity, and a close button. A
// click or the button asks to end it; a swipe towards the start uncovers a red strip and asks
// as well. The row stays in the list until the session has ended; the page closes the swipe
// again when it has not.
SwipeDelegate {
    id: tile

    required property deviceSessionRow row
    property string closeTip

    // The row or its close button.
    signal terminateRequested
    // Swiped all the way.
    signal swipedAway

    objectName: "deviceSession_" + row.deviceId
    padding: 0
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true

    swipe.right: Rectangle {
        objectName: "deviceSwipeStrip"
        width: tile.width
        height: tile.height
        color: Theme.colors.destructive

        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.xl
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.spacing.xl
            height: width
            glyph: "delete"
            color: Theme.devices.onSwipeStrip
        }
    }
    swipe.transition: Transition {
        NumberAnimation { property: "position"; duration: Motion.duration(200); easing.type: Easing.OutCubic }
    }
    swipe.onCompleted: tile.swipedAway()

    background: null

    contentItem: SettingsRow { // qmllint disable deferred-property-id
        objectName: "deviceSessionRow"
        color: Theme.colors.surface
        glyph: tile.row.glyph
        text: tile.row.title
        subtitle: tile.row.subtitle
        onClicked: tile.terminateRequested()

        trailing: IconButton {
            objectName: "deviceSessionClose"
            icon.source: "qrc:/app/assets/icons/close.svg"
            icon.color: Theme.colors.textSecondary
            tip: tile.closeTip
            onClicked: tile.terminateRequested()
        }
    }
}
