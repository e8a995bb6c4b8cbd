import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The message line under a sign-in form: red for an error, green for a confirmation. Either the
// room it takes grows and shrinks with the message, or (`keepsOneLine`) an empty line keeps the
// room of one line, so nothing below moves when a message comes.
Item {
    id: line

    property string text
    property bool isError: true
    property bool keepsOneLine: false
    property real padding: 8
    property font font: Theme.bodySmall.font
    property int horizontalAlignment: Text.AlignHCenter
    property string labelName: objectName.length > 0 ? objectName + "Text" : ""

    implicitHeight: keepsOneLine ? Math.max(label.implicitHeight, oneLine.implicitHeight) + 2 * padding
                                 : text.length > 0 ? label.implicitHeight + 2 * padding : 0
    clip: true

    Behavior on implicitHeight {
        NumberAnimation { duration: Motion.duration(180); easing.type: Easing.OutCubic }
    }

    AppText {
        id: label

        objectName: line.labelName
        y: line.padding
        width: parent.width
        visible: line.text.length > 0
        text: line.text
        wrapMode: Text.Wrap
        horizontalAlignment: line.horizontalAlignment
        color: line.isError ? Theme.colors.destructive : Theme.colors.success
        font: line.font
    }

    // One line of the messages' script: CJK glyphs stand taller than an empty line of the font.
    AppText {
        id: oneLine

        visible: false
        text: "中"
        font: line.font
    }
}
