pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// A red packet or a transfer: its card.
TimelineBubbleRow {
    id: entry

    Repeater {
        model: entry.row.walletCard.isRedPacket ? 1 : 0

        LiveRedPacketBubble {
            row: entry.row
            radii: entry.bubble.radii
        }
    }

    Repeater {
        model: entry.row.walletCard.isRedPacket ? 0 : 1

        LiveTransferBubble {
            row: entry.row
            radii: entry.bubble.radii
        }
    }
}
