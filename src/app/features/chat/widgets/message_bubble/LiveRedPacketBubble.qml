pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// The conversation's red packet card; a stand-in until the live wallet cards.
WalletStandInCard {
    objectName: "liveRedPacketBubble"
}
