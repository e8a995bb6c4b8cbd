pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// The conversation's red-packet card: follows the packet's status and opens its sheet.
Item {
    id: bubble

    required property timelineRow row

    objectName: "liveRedPacketBubble"
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    LiveWalletCard {
        id: live

        row: bubble.row
        onDetailRequested: (sheetComponent.createObject(bubble) as RedPacketDetailSheet)?.open()
    }

    RedPacketBubble {
        id: card

        face: live.face
        onTapped: live.tap()
    }

    Component {
        id: sheetComponent

        RedPacketDetailSheet {
            id: sheet

            card: live
            onClosed: {
                live.detailClosed();
                sheet.destroy();
            }
        }
    }
}
