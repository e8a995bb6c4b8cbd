import QtQuick
import QtQuick.Templates as T
import Lanmere.Core
import Lanmere.Kit

// A button of the meeting card and the meeting page: its icon and text side by side on its fill.
T.AbstractButton {
    id: button

    property string glyph
    property color fill: Theme.call.control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.call.meetingButtonHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    background: Rectangle {
        radius: Theme.radius.sm
        color: button.fill

        StateLayer {
            anchors.fill: parent
            control: button
            tint: Theme.call.controlIcon
            radius: parent.radius
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: buttonRow.implicitWidth
        implicitHeight: buttonRow.implicitHeight

        Row {
            id: buttonRow

            anchors.centerIn: parent
            spacing: Theme.spacing.xs

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                glyph: button.glyph
                color: Theme.call.controlIcon
            }

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: Theme.call.text
                font: Theme.labelMedium.font
            }
        }
    }
}
