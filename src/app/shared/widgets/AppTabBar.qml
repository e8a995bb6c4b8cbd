import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A row of text tabs of equal width with the current one underlined in the accent colour.
// Each tab is named by its title for a reader and taken by Tab, Space choosing it.
TabBar {
    id: bar

    // The tabs' titles, a list of strings.
    required property var titles

    implicitHeight: 44
    background: Rectangle {
        color: Theme.topBarBackground

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.dividerThickness
            color: Theme.colors.separator
        }
    }

    Repeater {
        model: bar.titles

        TabButton {
            id: tab

            required property string modelData
            required property int index

            objectName: "tab" + index
            text: modelData
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: modelData

            contentItem: AppText {
                text: tab.text
                color: tab.checked ? Theme.accent : Theme.colors.textSecondary
                font: Theme.titleSmall.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            background: StateLayer {
                control: tab
                radius: 0

                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, Theme.spacing.xxl + Theme.spacing.md)
                    height: Theme.spacing.xxs + 1
                    radius: height / 2
                    visible: tab.checked
                    color: Theme.accent
                }
            }
        }
    }
}
