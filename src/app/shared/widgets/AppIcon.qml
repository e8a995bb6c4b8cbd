import QtQuick
import QtQuick.Controls.impl
import Lanmere.Core

// One of the client's line icons (assets/icons/<glyph>.svg) drawn in a single colour at its
// shown size, so it stays sharp at any scale and follows the theme. Give it a width and height.
IconImage {
    property string glyph

    source: glyph.length > 0 ? "qrc:/app/assets/icons/" + glyph + ".svg" : ""
    sourceSize.width: width
    sourceSize.height: height
    fillMode: Image.PreserveAspectFit
    color: Theme.onSurface
}
