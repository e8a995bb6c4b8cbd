import QtQuick
import Lanmere.Core
import Lanmere.Kit

// The root host of the camera's capture page. The page, over Qt Multimedia, loads only while
// a capture is open: a run that takes no photo never loads the multimedia libraries.
Item {
    id: layer

    CameraCaptureHost {
        id: host

        objectName: "cameraCaptureHost"
    }

    Loader {
        id: page

        anchors.fill: parent
        active: host.active
        Component.onCompleted: page.setSource("qrc:/Lanmere/Kit/widgets/CameraCapturePage.qml", { "host": host })
    }
}
