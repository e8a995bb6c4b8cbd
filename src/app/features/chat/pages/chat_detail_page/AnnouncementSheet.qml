import QtQuick
import QtQuick.Controls
import app

// The whole announcement in a modal bottom sheet with rounded top corners: the megaphone,
// "群公告" and the text, selectable.
Popup {
    id: sheet

    property string text

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 20
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 640
    height: parent ? Math.min(parent.height * 0.8, implicitHeight) : implicitHeight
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

    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 16

        Row {
            spacing: 8

            AppIcon {
                width: 22
                height: 22
                anchors.verticalCenter: parent.verticalCenter
                glyph: "megaphone"
                color: Theme.colors.warning
            }

            AppText {
                objectName: "announcementSheetTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: "群公告"
                font: Theme.titleLarge.font
            }
        }

        Flickable {
            width: parent.width
            height: Math.min(body.implicitHeight, (sheet.parent ? sheet.parent.height * 0.8 : 480) - 100)
            contentHeight: body.implicitHeight
            clip: true

            TextEdit {
                id: body

                objectName: "announcementSheetText"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                text: sheet.text
                color: Theme.onSurface
                font.pixelSize: Theme.labelMedium.size
            }

            TextLineHeight {
                document: body.textDocument
                factor: 1.6
            }
        }
    }
}
