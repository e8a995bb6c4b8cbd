pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Chat

// The conversation's transfer card: follows the transfer's status and opens its sheet.
Item {
    id: bubble

    required property timelineRow row

    objectName: "liveTransferBubble"
    implicitWidth: card.implicitWidth
    implicitHeight: card.implicitHeight

    LiveWalletCard {
        id: live

        row: bubble.row
        onDetailRequested: (sheetComponent.createObject(bubble) as TransferDetailSheet)?.open()
    }

    TransferBubble {
        id: card

        face: live.face
        onTapped: live.tap()
    }

    Component {
        id: sheetComponent

        TransferDetailSheet {
            id: sheet

            card: live
            onClosed: {
                live.detailClosed();
                sheet.destroy();
            }
        }
    }
}
