import QtQuick
import app

// The day's divider above its first message; takes no room on the other rows.
TimelinePill {
    objectName: "dateDivider"
    visible: text.length > 0
    height: visible ? implicitHeight : 0
}
