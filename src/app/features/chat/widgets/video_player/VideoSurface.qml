import QtQuick
import QtMultimedia

// Where the player draws the video, at the picture's own shape inside the page. Only this file
// imports Qt Multimedia's views, so they load with the first video opened.
VideoOutput {
    id: surface

    // Takes the surface for its players.
    property var owner

    fillMode: VideoOutput.PreserveAspectFit
    Component.onCompleted: surface.owner?.setSurface(surface)
}
