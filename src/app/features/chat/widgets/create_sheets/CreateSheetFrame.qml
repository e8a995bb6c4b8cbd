pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A create sheet: a modal bottom sheet with rounded top corners, dragged by its header between
// half and 95 % of the window's height. The header holds "取消" (closes at any time), the title
// and the create button; a red bar at the bottom reports a failed creation.
AppBottomSheet {
    id: sheet

    property bool canCreate
    property bool creating
    property string failure
    default property alias form: body.data

    signal createRequested

    heightFraction: 0.9
    resizable: true

    headerContent: Item {
        objectName: "sheetHeader"
        width: parent.width
        height: 56

        AppTextButton {
            objectName: "cancelButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing.sm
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
            anchors.rightMargin: Theme.spacing.sm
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

    Item {
        anchors.fill: parent

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }
        Item {
            id: body

            y: 1
            width: parent.width
            height: parent.height - y
            clip: true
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
