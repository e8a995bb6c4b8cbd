import QtQuick
import Lanmere.Core
import Lanmere.Chat

// The transfer card as drawn: the amount in large type and the transfer's state.
WalletCardView {
    objectName: "transferBubble"
    titleFont: Theme.mediaBubble.cardTitle.font
}
