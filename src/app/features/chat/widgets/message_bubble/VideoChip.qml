import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A small dark chip over a video: an optional icon and a short text.
Rectangle {
    id: chip

    property string glyph
    property string text

    implicitWidth: content.implicitWidth + 12
    implicitHeight: content.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: Theme.messageMedia.mediaScrim

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 2

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.glyph !== ""
            width: visible ? 14 : 0
            height: 14
            glyph: chip.glyph
            color: Theme.messageMedia.onVideo
        }

        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: Theme.messageMedia.onVideo
            font: Theme.messageMedia.chipText.font
        }
    }
}
