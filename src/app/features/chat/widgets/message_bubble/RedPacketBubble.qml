import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The red-packet card as drawn: the greeting on one line and the packet's state.
WalletCardView {
    objectName: "redPacketBubble"
    titleFont: Theme.mediaBubble.cardText.font
}
