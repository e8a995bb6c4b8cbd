import QtQuick
import app

// Root view of the client.
Rectangle {
    id: root
    color: "#f5f6f8"

    Text {
        anchors.centerIn: parent
        text: "Lanmere"
        font.pixelSize: 40
        font.weight: Font.DemiBold
        color: "#1f2329"
    }

    // Application-wide dialogs, over every screen.
    DialogLayer {
        anchors.fill: parent
    }
}
