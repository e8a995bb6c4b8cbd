pragma ComponentBehavior: Bound

import QtQuick
import app

// The folder strip under the search box: one pill per folder with its unread count, scrolled
// sideways when the tabs do not fit. Reports the tapped folder's index.
ListView {
    id: strip

    property var tabs

    signal tapped(int index)

    height: 48
    orientation: ListView.Horizontal
    leftMargin: 12
    rightMargin: 12
    topMargin: 6
    bottomMargin: 6
    spacing: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tabs

    delegate: Rectangle {
        id: tab

        required property int index
        required property string title
        required property string countText
        required property bool selected

        objectName: "folderTab_" + index
        height: 36
        width: content.implicitWidth + 32
        radius: 20
        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.10) : Qt.rgba(1, 1, 1, 0.90)
        border.width: Theme.dark && !selected ? 0.5 : 0
        border.color: Qt.rgba(1, 1, 1, 0.08)
        gradient: selected ? selectedFill : null

        Gradient {
            id: selectedFill

            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#6366F1" }
            GradientStop { position: 1; color: "#818CF8" }
        }

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tab.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: tab.selected ? Font.DemiBold : Font.Medium
                color: tab.selected || Theme.dark ? "white" : Qt.rgba(0, 0, 0, 0.87)
            }
            Rectangle {
                objectName: "folderCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: tab.countText.length > 0
                width: count.implicitWidth + 12
                height: count.implicitHeight + 4
                radius: 10
                color: tab.selected ? Qt.rgba(1, 1, 1, 0.25)
                                    : Qt.rgba(0x63 / 255, 0x66 / 255, 0xF1 / 255, Theme.dark ? 0.30 : 0.10)

                Text {
                    id: count

                    anchors.centerIn: parent
                    text: tab.countText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tab.selected ? "white" : "#6366F1"
                }
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: strip.tapped(tab.index)
        }
    }
}
