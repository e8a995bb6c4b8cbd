pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// The conversation's transfer card; a stand-in until the live wallet cards.
WalletStandInCard {
    objectName: "liveTransferBubble"
}
