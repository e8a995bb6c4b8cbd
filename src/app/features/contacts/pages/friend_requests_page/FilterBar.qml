pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// A single choice of three: all requests, those waiting, those answered.
Rectangle {
    id: root

    // A FriendRequestFilter.
    property int selected

    signal chosen(int filter)

    implicitHeight: 40
    radius: Theme.contacts.segmentRadius
    color: "transparent"
    border.width: 1
    border.color: Theme.contacts.cardBorder

    Row {
        anchors.fill: parent

        Repeater {
            model: ["全部", "待处理", "已处理"]

            AbstractButton {
                id: segment

                required property int index
                required property string modelData
                readonly property bool current: index === root.selected

                objectName: "filterSegment_" + index
                width: root.width / 3
                height: root.height
                text: modelData
                checkable: true
                checked: current
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Keys.onReturnPressed: root.chosen(index)
                Keys.onEnterPressed: root.chosen(index)
                onClicked: root.chosen(index)

                background: Rectangle {
                    radius: root.radius
                    color: segment.current ? Theme.contacts.segmentSelectedFill
                                           : segment.hovered ? Theme.colors.hover : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.colors.accent
                }
                contentItem: AppText {
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: segment.text
                    font: Theme.labelMedium.font
                    color: segment.current ? Theme.colors.accent : Theme.contacts.segmentText
                }
            }
        }
    }
}
