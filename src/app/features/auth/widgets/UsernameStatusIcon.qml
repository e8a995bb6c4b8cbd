import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Auth

// The availability of the typed user name at the end of its field: a spinner while the check
// runs, a green check that grows in when the name is free, a red cross when it is taken.
Item {
    id: status

    // RegisterViewModel.UsernameStatus.
    property int value: RegisterViewModel.None

    width: 34
    height: 34

    AppSpinner {
        objectName: "usernameChecking"
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: status.value === RegisterViewModel.Checking
    }

    Rectangle {
        objectName: "usernameAvailable"
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: width / 2
        visible: status.value === RegisterViewModel.Available
        color: Theme.colors.success
        scale: visible ? 1 : 0

        Behavior on scale {
            NumberAnimation { duration: Motion.duration(300); easing.type: Easing.OutBack }
        }

        AppIcon {
            anchors.centerIn: parent
            width: 16
            height: 16
            glyph: "check"
            color: Theme.colors.onAccent
        }
    }

    Rectangle {
        objectName: "usernameTaken"
        anchors.centerIn: parent
        width: 22
        height: 22
        radius: width / 2
        visible: status.value === RegisterViewModel.Taken
        color: Theme.colors.destructive

        AppIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            glyph: "close"
            color: Theme.colors.onAccent
        }
    }
}
