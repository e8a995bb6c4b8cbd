import QtQuick
import Lanmere.Core
import Lanmere.Kit

// An icon on a rounded tile: white on the tone (`solid`, the withdraw methods' keys) or in the
// tone on its tint (the ledger, the home's rows).
Rectangle {
    id: tile

    property string glyph
    property string tone
    property bool solid: false

    implicitWidth: Theme.walletHome.iconTile
    implicitHeight: Theme.walletHome.iconTile
    width: implicitWidth
    height: implicitHeight
    radius: Theme.walletHome.tileRadius
    color: solid ? Theme.walletHome.tone(tile.tone) : Theme.walletHome.toneTint(tile.tone)

    AppIcon {
        anchors.centerIn: parent
        width: parent.width / 2
        height: parent.height / 2
        glyph: tile.glyph
        color: tile.solid ? Theme.walletHome.onAccent : Theme.walletHome.tone(tile.tone)
    }
}
