import QtQuick
import app

// The application's root view: the router's page stack inside the meeting and call overlays,
// the feedback bars and the application-wide dialogs over everything, in the theme's colours (changes fade over
// 200 ms). Its state binds the services together once the first frame is on screen.
Rectangle {
    id: root

    color: Theme.pageBackground

    Behavior on color {
        ColorAnimation {
            duration: Motion.duration(200)
        }
    }

    TovikIMAppState {
        id: appState
    }

    MeetingOverlayWrapper {
        anchors.fill: parent

        CallOverlayWrapper {
            anchors.fill: parent

            RootStackView {
                anchors.fill: parent
            }
        }
    }

    // Feedback bars, then application-wide dialogs, over every screen.
    SnackBarLayer {
        anchors.fill: parent
    }

    AvatarCropLayer {
        anchors.fill: parent
    }

    DialogLayer {
        anchors.fill: parent
    }

    Binding {
        target: root.Window.window
        property: "title"
        value: appState.title
        when: root.Window.window !== null
    }

    Connections {
        id: firstFrame

        function onFrameSwapped() {
            appState.firstFrameShown()
            firstFrame.enabled = false
        }

        target: root.Window.window
    }
}
