import QtQuick
import Lanmere.Core

// One rounded card of the wallet home, the withdraw page and the ledger: full width, its
// content stacked inside the padding.
Rectangle {
    id: card

    default property alias content: inner.data
    property alias spacing: inner.spacing
    property real padding: Theme.spacing.lg

    width: parent ? parent.width : 0
    implicitHeight: inner.implicitHeight + 2 * padding
    height: implicitHeight
    radius: Theme.walletHome.cardRadius
    color: Theme.walletHome.card

    Column {
        id: inner

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Theme.spacing.md
    }
}
