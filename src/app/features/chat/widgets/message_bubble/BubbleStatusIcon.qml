import QtQuick
import app

// The delivery mark of an own message: a spinner while it is sent, else the mark's icon.
Item {
    id: mark

    // A map of "spinner", "glyph" and "color" (StatusIcon).
    property var icon: ({})

    implicitWidth: 16
    implicitHeight: 16

    AppSpinner {
        objectName: "bubbleStatusSpinner"
        anchors.centerIn: parent
        width: 14
        height: 14
        visible: mark.icon.spinner === true
        lineWidth: 1.5
        color: mark.icon.color ?? "transparent"
    }

    AppIcon {
        objectName: "bubbleStatusIcon"
        anchors.fill: parent
        visible: mark.icon.spinner !== true && (mark.icon.glyph ?? "") !== ""
        glyph: mark.icon.glyph ?? ""
        color: mark.icon.color ?? "transparent"
    }
}
