pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import app

// The create options from the bottom: search users, new group, new channel, scan a QR code.
// A choice closes the sheet first, then is reported.
Popup {
    id: sheet

    property var options: []

    signal chosen(int option)

    parent: Overlay.overlay
    x: 0
    y: parent ? parent.height - height : 0
    width: parent ? parent.width : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: Theme.colors.surface
        radius: Theme.bottomSheetRadius

        // Square lower corners: only the top is rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Column { // qmllint disable deferred-property-id
        topPadding: 8
        bottomPadding: 16

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 4
            radius: height / 2
            color: Theme.colors.outlineStrong
        }
        Item {
            width: 1
            height: 8
        }
        Repeater {
            model: sheet.options

            delegate: Item {
                id: row

                required property var modelData
                required property int index

                objectName: "createOption_" + index
                width: sheet.width
                height: 64

                Rectangle {
                    anchors.fill: parent
                    color: area.containsMouse ? Theme.colors.hover : "transparent"
                }
                Rectangle {
                    id: iconBox

                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: Theme.radius.md
                    color: Qt.alpha(row.modelData.colour, 0.15)

                    AppIcon {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        glyph: row.modelData.glyph
                        color: row.modelData.colour
                    }
                }
                Column {
                    anchors.left: iconBox.right
                    anchors.leftMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Text {
                        text: row.modelData.title
                        font: Theme.titleSmall.font
                        color: Theme.onSurface
                    }
                    Text {
                        text: row.modelData.subtitle
                        font: Theme.labelSmall.font
                        color: Theme.colors.textSecondary
                    }
                }
                MouseArea {
                    id: area

                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        sheet.close()
                        sheet.chosen(row.index)
                    }
                }
            }
        }
    }
}
