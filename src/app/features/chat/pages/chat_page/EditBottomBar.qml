pragma ComponentBehavior: Bound

import QtQuick
import app

// Edit mode's two actions side by side, enabled only while something is selected.
Rectangle {
    id: bar

    property ChatPageViewModel viewModel

    readonly property bool enabledActions: viewModel && viewModel.selectedCount > 0

    height: 64
    color: Theme.dark ? "#1C1C1E" : "white"

    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.dark ? "#2A2A2A" : "#E5E5E5"
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: [
                { name: "markReadButton", label: bar.viewModel ? bar.viewModel.markAsReadText : "", colour: "#6366F1" },
                { name: "deleteSelectedButton", label: "删除", colour: "#E53935" }
            ]

            delegate: Item {
                id: button

                required property var modelData
                required property int index

                objectName: modelData.name
                width: bar.width / 2
                height: bar.height
                enabled: bar.enabledActions

                Text {
                    anchors.centerIn: parent
                    text: button.modelData.label
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    color: button.enabled ? button.modelData.colour : "#8A8A8A"
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        if (button.index === 0)
                            bar.viewModel.markSelectedAsRead()
                        else
                            bar.viewModel.deleteSelected()
                    }
                }
            }
        }
    }
}
