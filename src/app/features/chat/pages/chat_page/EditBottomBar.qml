pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Chat

// Edit mode's two actions side by side, enabled only while something is selected.
Rectangle {
    id: bar

    property ChatPageViewModel viewModel

    readonly property bool enabledActions: viewModel && viewModel.selectedCount > 0

    height: 64
    color: Theme.colors.surfaceRaised

    Rectangle {
        width: parent.width
        height: 0.5
        color: Theme.colors.separator
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: [
                { name: "markReadButton", label: bar.viewModel ? bar.viewModel.markAsReadText : "", colour: Theme.colors.accent },
                { name: "deleteSelectedButton", label: "删除", colour: Theme.colors.destructive }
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
                    font: Theme.titleSmall.font
                    color: button.enabled ? button.modelData.colour : Theme.colors.textSecondary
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
