import QtQuick
import QtQuick.Controls
import Lanmere.Core
import Lanmere.Kit

// The amount of a paying page: "¥" in the accent and the confirmed amount, or a faint "0.00"
// while there is none. The whole row opens the amount keypad.
AbstractButton {
    id: row

    required property color accent
    required property string amountText

    objectName: "amountRow"
    implicitHeight: amount.implicitHeight + 2 * Theme.spacing.sm
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: "输入金额"

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Row { // qmllint disable deferred-property-id
        spacing: Theme.spacing.sm

        AppText {
            anchors.baseline: amount.baseline
            text: "¥"
            color: row.accent
            font.pixelSize: Theme.wallet.amountSymbolSize
            font.weight: Font.Bold
        }
        AppText {
            id: amount

            objectName: "amountText"
            width: row.width - x
            text: row.amountText !== "" ? row.amountText : "0.00"
            elide: Text.ElideRight
            color: row.amountText !== "" ? Theme.colors.textPrimary : Theme.wallet.faint
            font.pixelSize: Theme.wallet.amountSize
            font.weight: Font.Bold
        }
    }

    background: StateLayer {
        control: row
        tint: row.accent
        radius: Theme.radius.sm
    }
}
