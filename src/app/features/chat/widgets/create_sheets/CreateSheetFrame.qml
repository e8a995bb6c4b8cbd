pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import app

// A create sheet: a modal bottom sheet with rounded top corners, dragged by its header between
// half and 95 % of the window's height. The header holds "取消" (closes at any time), the title
// and the create button; a red bar at the bottom reports a failed creation.
Popup {
    id: sheet

    property string title
    property real heightFraction: 0.9
    property bool canCreate
    property bool creating
    property string failure
    default property alias content: body.data

    signal createRequested

    parent: Overlay.overlay
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 640
    height: parent ? Math.round(parent.height * heightFraction) : 400
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: Motion.duration(250); easing.type: Easing.OutCubic }
    }

    background: Rectangle {
        color: Theme.bottomSheetBackground
        radius: Theme.bottomSheetRadius

        // Square bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Item { // qmllint disable deferred-property-id
        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                objectName: "sheetHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 56

                DragHandler {
                    property real startFraction

                    target: null
                    yAxis.enabled: true
                    xAxis.enabled: false
                    onActiveChanged: if (active) startFraction = sheet.heightFraction
                    onTranslationChanged: {
                        if (active && sheet.parent)
                            sheet.heightFraction = Math.max(0.5, Math.min(0.95, startFraction - translation.y / sheet.parent.height))
                    }
                }

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    width: 36
                    height: 4
                    radius: height / 2
                    color: Theme.divider
                }
                AppTextButton {
                    objectName: "cancelButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("cancel")
                    onClicked: sheet.close()
                }
                AppText {
                    objectName: "sheetTitle"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 200)
                    text: sheet.title
                    font: Theme.titleMedium.font
                    elide: Text.ElideRight
                }
                AppTextButton {
                    id: createButton

                    objectName: "createButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: sheet.canCreate && !sheet.creating
                    text: qsTrId("create")
                    onClicked: sheet.createRequested()
                    contentItem: Item { // qmllint disable deferred-property-id
                        implicitWidth: Math.max(label.implicitWidth, 20)
                        implicitHeight: label.implicitHeight

                        AppText {
                            id: label

                            anchors.centerIn: parent
                            visible: !sheet.creating
                            text: createButton.text
                            font: Theme.textButtonText.font
                            color: sheet.canCreate ? Theme.colors.accent : Theme.colors.textMuted
                        }
                        AppSpinner {
                            objectName: "createSpinner"
                            anchors.centerIn: parent
                            width: 18
                            height: 18
                            visible: sheet.creating
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.divider
            }
            Item {
                id: body

                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
            }
        }

        // The failure bar: plain text on red, over the bottom of the sheet until the next try.
        Rectangle {
            objectName: "failureBar"
            visible: sheet.failure.length > 0
            x: 16
            width: parent.width - 32
            height: failureText.implicitHeight + 28
            y: parent.height - height - 16
            z: 2
            radius: Theme.radius.sm
            color: Theme.colors.destructive

            AppText {
                id: failureText

                objectName: "failureText"
                anchors.fill: parent
                anchors.margins: 14
                text: sheet.failure
                color: Theme.colors.onAccent
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
