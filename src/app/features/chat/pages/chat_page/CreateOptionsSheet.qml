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
        color: Theme.dark ? "#0D0D0D" : "#F7F7F7"
        radius: 16

        // Square lower corners: only the top is rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 16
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
            radius: 2
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(0, 0, 0, 0.16)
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
                    color: area.containsMouse ? (Theme.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.04)) : "transparent"
                }
                Rectangle {
                    id: iconBox

                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 12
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
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: Theme.onSurface
                    }
                    Text {
                        text: row.modelData.subtitle
                        font.pixelSize: 13
                        color: "#8A8A8A"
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
