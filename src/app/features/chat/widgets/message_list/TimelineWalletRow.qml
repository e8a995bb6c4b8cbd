pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A red packet or a transfer: its live card.
TimelineBubbleRow {
    id: entry

    Repeater {
        model: entry.row.walletCard.isRedPacket ? 1 : 0

        LiveRedPacketBubble {
            row: entry.row
        }
    }

    Repeater {
        model: entry.row.walletCard.isRedPacket ? 0 : 1

        LiveTransferBubble {
            row: entry.row
        }
    }
}
