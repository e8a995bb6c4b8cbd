pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import app

// Confirms deleting the chats selected in edit mode: a red mark, the count in the title and
// cancel or delete. Deleting closes the dialog first.
Popup {
    id: dialog

    property string title

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 280
    padding: 24
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Overlay.modal: Rectangle {
        color: Theme.colors.scrim
    }

    enter: Transition {
        NumberAnimation {
            property: "scale"
            from: 0.8
            to: 1
            duration: 200
            easing.type: Easing.OutBack
        }
    }

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.dialogRadius
    }

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            glyph: "delete"
            color: Theme.colors.destructive
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.title
            wrapMode: Text.Wrap
            font: Theme.dialogTitle.font
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "聊天将从列表中移除，但不会删除聊天记录"
            wrapMode: Text.Wrap
            font: Theme.bodySmall.font
            color: Theme.colors.textSecondary
        }
        Row {
            width: parent.width

            Repeater {
                model: [
                    { name: "deleteCancelButton", label: "取消", colour: Theme.onSurface },
                    { name: "deleteConfirmButton", label: "删除", colour: Theme.colors.destructive }
                ]

                delegate: Item {
                    id: button

                    required property var modelData
                    required property int index

                    objectName: modelData.name
                    width: parent.width / 2
                    height: 44

                    Text {
                        anchors.centerIn: parent
                        text: button.modelData.label
                        font.pixelSize: Theme.bodyMedium.size
                        font.weight: button.index === 1 ? Font.DemiBold : Font.Normal
                        color: button.modelData.colour
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            dialog.close()
                            if (button.index === 1)
                                dialog.confirmed()
                        }
                    }
                }
            }
        }
    }
}
