import QtQuick
import Lanmere.Core

// One rounded card of the recharge page: full width, its content stacked inside the padding.
Rectangle {
    default property alias content: inner.data
    property alias spacing: inner.spacing

    width: parent ? parent.width : 0
    implicitHeight: inner.implicitHeight + 2 * Theme.recharge.cardPadding
    height: implicitHeight
    radius: Theme.recharge.cardRadius
    color: Theme.recharge.card

    Column {
        id: inner

        x: Theme.recharge.cardPadding
        y: Theme.recharge.cardPadding
        width: parent.width - 2 * Theme.recharge.cardPadding
        spacing: Theme.spacing.md
    }
}
