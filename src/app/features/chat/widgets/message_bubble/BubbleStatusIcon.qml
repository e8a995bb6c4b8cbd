import QtQuick
import Lanmere.Kit
import Lanmere.Chat

// The delivery mark of an own message: a spinner while it is sent, else the mark's icon.
Item {
    id: mark

    property bubbleStatusIcon icon

    implicitWidth: 16
    implicitHeight: 16

    AppSpinner {
        objectName: "bubbleStatusSpinner"
        anchors.centerIn: parent
        width: 14
        height: 14
        visible: mark.icon.spinner
        lineWidth: 1.5
        color: mark.icon.color
    }

    AppIcon {
        objectName: "bubbleStatusIcon"
        anchors.fill: parent
        visible: !mark.icon.spinner && mark.icon.glyph !== ""
        glyph: mark.icon.glyph
        color: mark.icon.color
    }
}
