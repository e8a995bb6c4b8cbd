import QtQuick
import app

// The message line under a sign-in form: red for an error, green for a confirmation; the room
// it takes grows and shrinks.
Item {
    id: line

    property string text
    property bool isError: true

    implicitHeight: text.length > 0 ? label.implicitHeight + 16 : 0
    clip: true

    Behavior on implicitHeight {
        NumberAnimation { duration: Motion.duration(180) }
    }

    AppText {
        id: label

        objectName: line.objectName.length > 0 ? line.objectName + "Text" : ""
        y: 8
        width: parent.width
        text: line.text
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: line.isError ? Theme.colors.destructive : Theme.colors.success
        font: Theme.bodySmall.font
    }
}
