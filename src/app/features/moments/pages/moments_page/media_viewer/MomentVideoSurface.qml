import QtQuick
import QtMultimedia

// Where the moment's player draws its video. Only this file imports Qt Multimedia's views,
// so they load with the first video moment opened.
VideoOutput {
    id: surface

    // Takes the surface for its player.
    property var owner

    fillMode: VideoOutput.PreserveAspectCrop
    Component.onCompleted: surface.owner?.setSurface(surface)
}
