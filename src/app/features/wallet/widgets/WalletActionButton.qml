import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// One of the wallet home's three actions: an icon over its label, on the balance card.
AbstractButton {
    id: button

    property string glyph

    implicitHeight: Theme.walletHome.actionHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: Theme.walletHome.tileRadius
        color: button.down || button.hovered || button.visualFocus ? Theme.walletHome.onBalanceMuted : "transparent"
        opacity: 0.2
    }
    contentItem: Column {
        spacing: Theme.spacing.xs

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.spacing.xl + Theme.spacing.xs
            height: width
            glyph: button.glyph
            color: Theme.walletHome.onBalance
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: button.text
            color: Theme.walletHome.onBalance
        }
    }
}
