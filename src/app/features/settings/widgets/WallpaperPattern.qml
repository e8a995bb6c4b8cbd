import QtQuick
import QtQuick.Controls.impl
import Lanmere.Core

// The wallpaper pattern drawn in one colour over a preview, scaled to cover it.
IconImage {
    source: "qrc:/app/assets/images/backgrounds/bg5.svg"
    sourceSize.width: width
    fillMode: Image.PreserveAspectCrop
    clip: true
    color: Theme.appearance.pattern
}
