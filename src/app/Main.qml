import QtQuick
import app

// Root view of the client: the router's page stack.
Rectangle {
    id: root

    color: Theme.pageBackground

    RootStackView {
        anchors.fill: parent
    }

    // Feedback bars, then application-wide dialogs, over every screen.
    SnackBarLayer {
        anchors.fill: parent
    }

    DialogLayer {
        anchors.fill: parent
    }
}
