import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Call
import Lanmere.Meeting
import Lanmere.App

// The application's root view: the router's page stack inside the meeting and call overlays,
// the feedback bars and the application-wide dialogs over everything, in the theme's colours (changes fade over
// 200 ms). Its state binds the services together once the first frame is on screen.
Rectangle {
    id: root

    property bool layersActive: false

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
        id: screens

        anchors.fill: parent

        CallOverlayWrapper {
            anchors.fill: parent

            RootStackView {
                anchors.fill: parent
            }
        }
    }

    // Feedback bars, then application-wide dialogs, over every screen. Their controls load
    // once the first frame is drawn and reported: only the splash is needed for that frame.
    Loader {
        anchors.fill: parent
        active: root.layersActive
        source: "qrc:/Lanmere/Kit/widgets/SnackBarLayer.qml"
    }

    Loader {
        anchors.fill: parent
        active: root.layersActive
        source: "qrc:/Lanmere/Kit/widgets/AvatarCropLayer.qml"
    }

    Loader {
        anchors.fill: parent
        active: root.layersActive
        source: "qrc:/Lanmere/Kit/widgets/CameraCaptureLayer.qml"
    }

    Loader {
        id: dialogLayer

        anchors.fill: parent
        active: root.layersActive
        source: "qrc:/Lanmere/Kit/widgets/DialogLayer.qml"
    }

    Binding {
        target: dialogLayer.item
        property: "backdropSource"
        value: screens
        when: dialogLayer.status === Loader.Ready
    }

    Binding {
        target: root.Window.window
        property: "title"
        value: appState.title
        when: root.Window.window !== null
    }

    Timer {
        id: afterFirstFrame

        interval: 0
        onTriggered: {
            appState.firstFrameShown()
            root.layersActive = true
        }
    }

    Connections {
        id: firstFrame

        function onFrameSwapped() {
            firstFrame.enabled = false
            // After the frame's other handlers: QML handlers run before C++ ones, and the host
            // reveals the window in its own.
            afterFirstFrame.start()
        }

        target: root.Window.window
    }
}
