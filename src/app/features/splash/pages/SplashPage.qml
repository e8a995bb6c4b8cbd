import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Splash

// The first screen of every start: logo, system name and a spinner until the session settles.
AppPage {
    id: root

    viewModel: splashModel
    hasTopBar: false
    hasBack: false
    color: Theme.colors.canvas

    SplashViewModel {
        id: splashModel

        objectName: "splashViewModel"
    }

    Column {
        id: content

        objectName: "splashContent"
        anchors.centerIn: parent
        spacing: 0

        NumberAnimation on opacity {
            from: 0
            to: 1
            duration: Motion.duration(800)
            easing.type: Easing.OutQuad
        }

        NumberAnimation on scale {
            from: 0.8
            to: 1
            duration: Motion.duration(800)
            easing.type: Easing.OutBack
        }

        Image {
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            source: "qrc:/app/assets/logo.png"
            sourceSize.width: 240
            sourceSize.height: 240
            smooth: true
            // Decoded off the UI thread, so the first frame does not wait for the image
            // plug-ins to load (the logo fades in from nothing anyway).
            asynchronous: true
        }

        Item { width: 1; height: 24 }

        AppText {
            objectName: "systemName"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width - 48)
            text: splashModel.systemName
            elide: Text.ElideRight
            color: Theme.onBackground
            font: Theme.splashName.font
        }

        Item { width: 1; height: 8 }

        AppText {
            objectName: "tagline"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Secure  ·  Fast  ·  Private"
            color: Qt.alpha(Theme.onBackground, 0.5)
            font.pixelSize: Theme.bodySmall.size
            font.letterSpacing: 4
        }

        Item { width: 1; height: 48 }

        // Loaded after the first frame: its Qt Quick Shapes import would hold that frame up,
        // and the content fades in from nothing anyway.
        Loader {
            id: spinner

            objectName: "spinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 24
            height: 24
            asynchronous: true
            Component.onCompleted: setSource("qrc:/Lanmere/Kit/widgets/AppSpinner.qml", {
                color: Qt.alpha(Theme.accent, 0.6)
            })
        }
    }
}
