import QtQuick
import app

// Root view of the client: the router's page stack.
Rectangle {
    id: root

    color: Theme.pageBackground

    RootStackView {
        anchors.fill: parent
    }

    // Application-wide dialogs, over every screen.
    DialogLayer {
        anchors.fill: parent
    }
}
