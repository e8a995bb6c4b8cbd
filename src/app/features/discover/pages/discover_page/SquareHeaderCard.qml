import QtQuick
import QtQuick.Controls.impl
import Lanmere.Core

// The fixed card over the entries that leads to the moments square: the moments tab icon in
// the accent colour and the title "广场".
DiscoverCardFrame {
    id: card

    objectName: "squareHeaderCard"
    tileColor: Theme.accent

    IconImage {
        objectName: "squareHeaderIcon"
        anchors.centerIn: parent
        width: Theme.discover.iconSize
        height: Theme.discover.iconSize
        source: "qrc:/app/assets/icons/tab_moments_active.png"
        sourceSize.width: 2 * Theme.discover.iconSize
        sourceSize.height: 2 * Theme.discover.iconSize
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        color: Theme.accent
    }
}
