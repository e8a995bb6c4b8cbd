import QtQuick
import Lanmere.Core
import Lanmere.Kit

// Where the typed user name stands: a ring while it is checked, a green check that pops in
// when it is free, a red cross when it is not, nothing otherwise.
Item {
    id: root

    // "none", "checking", "available" or "taken".
    required property string status

    implicitWidth: status === "none" ? 0 : Theme.ownProfile.statusDisc
    implicitHeight: Theme.ownProfile.statusDisc
    visible: status !== "none"

    AppSpinner {
        objectName: "usernameChecking"
        anchors.centerIn: parent
        width: Theme.ownProfile.statusRing
        height: width
        visible: root.status === "checking"
        color: Theme.ownProfile.accent
    }
    Rectangle {
        objectName: "usernameAvailable"
        anchors.fill: parent
        radius: width / 2
        visible: root.status === "available"
        color: Theme.ownProfile.available
        scale: visible ? 1 : 0

        Behavior on scale {
            NumberAnimation { duration: Motion.duration(Theme.ownProfile.statusPopDuration); easing.type: Easing.OutElastic }
        }

        AppIcon {
            anchors.centerIn: parent
            width: parent.width - Theme.spacing.sm
            height: width
            glyph: "check"
            color: Theme.ownProfile.onAccent
        }
    }
    Rectangle {
        objectName: "usernameTaken"
        anchors.fill: parent
        radius: width / 2
        visible: root.status === "taken"
        color: Theme.ownProfile.taken

        AppIcon {
            anchors.centerIn: parent
            width: parent.width - Theme.spacing.sm
            height: width
            glyph: "close"
            color: Theme.ownProfile.onAccent
        }
    }
}
