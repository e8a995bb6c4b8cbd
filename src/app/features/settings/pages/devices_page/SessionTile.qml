import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Settings

// One other session: its type icon, name, address and last activity, and a close button. A
// click or the button asks to end it; dragging the row towards the start over half its width
// uncovers a red strip and asks as well. The row stays in the list until the session has ended:
// the page calls giveBack() when it has not.
Item {
    id: tile

    required property deviceSessionRow row
    property string closeTip
    readonly property real swipeOffset: content.x

    // The row or its close button.
    signal terminateRequested
    // Dragged away.
    signal swipedAway

    function giveBack() {
        slide.to = 0
        slide.restart()
    }

    objectName: "deviceSession_" + row.deviceId
    implicitHeight: content.implicitHeight
    clip: true

    Rectangle {
        objectName: "deviceSwipeStrip"
        anchors.fill: parent
        visible: content.x < 0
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

    SettingsRow {
        id: content

        objectName: "deviceSessionRow"
        width: tile.width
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

        DragHandler {
            target: null
            yAxis.enabled: false
            onTranslationChanged: {
                if (active)
                    content.x = Math.min(0, translation.x)
            }
            onActiveChanged: {
                if (active)
                    return
                const away = content.x < -tile.width / 2
                slide.to = away ? -tile.width : 0
                slide.restart()
                if (away)
                    tile.swipedAway()
            }
        }
    }

    NumberAnimation {
        id: slide

        target: content
        property: "x"
        duration: Motion.duration(200)
        easing.type: Easing.OutCubic
    }
}
