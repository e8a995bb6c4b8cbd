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
        radius: Theme.radius.xl
        color: Theme.colors.surfaceRaised
        border.width: selected ? 0 : 0.5
        border.color: Theme.colors.outline
        gradient: selected ? selectedFill : null

        Gradient {
            id: selectedFill

            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.colors.accent }
            GradientStop { position: 1; color: Theme.colors.accentBright }
        }

        Row {
            id: content

            anchors.centerIn: parent
            spacing: 6

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tab.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmall.size
                font.weight: tab.selected ? Font.DemiBold : Font.Medium
                color: tab.selected ? Theme.colors.onAccent : Theme.colors.textPrimary
            }
            Rectangle {
                objectName: "folderCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: tab.countText.length > 0
                width: count.implicitWidth + 12
                height: count.implicitHeight + 4
                radius: height / 2
                color: tab.selected ? Qt.alpha(Theme.colors.onAccent, 0.25) : Theme.colors.accentSoft

                Text {
                    id: count

                    anchors.centerIn: parent
                    text: tab.countText
                    font.pixelSize: Theme.caption.size
                    font.weight: Font.DemiBold
                    color: tab.selected ? Theme.colors.onAccent : Theme.colors.accent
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
