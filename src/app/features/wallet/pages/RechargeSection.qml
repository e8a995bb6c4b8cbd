import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// A captioned section of the recharge page: a small caption over one card.
Column {
    id: section

    property string caption
    default property alias content: card.content

    width: parent ? parent.width : 0
    spacing: Theme.spacing.sm

    AppText {
        leftPadding: Theme.spacing.xs
        text: section.caption
        color: Theme.recharge.caption
        font.pixelSize: Theme.recharge.captionSize
        font.weight: Font.Medium
    }
    RechargeCard {
        id: card
    }
}
