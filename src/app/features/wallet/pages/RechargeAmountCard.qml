pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The amount: preset chips, three to a row, and a field for any other amount.
Column {
    id: amount

    required property RechargeViewModel pageModel
    // The page's width the chips divide.
    required property real pageWidth

    width: parent ? parent.width : 0
    spacing: Theme.spacing.md

    Flow {
        width: parent.width
        spacing: Theme.recharge.chipGap

        Repeater {
            model: amount.pageModel.presetLabels

            RechargeChip {
                required property string modelData
                required property int index

                objectName: "presetChip" + index
                width: Math.floor((amount.pageWidth - Theme.recharge.chipRowInset) / 3)
                text: modelData
                chosen: amount.pageModel.presetIndex === index
                onClicked: amount.pageModel.choosePreset(index)
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: Theme.spacing.xs

        AppText {
            text: "¥"
            color: Theme.recharge.accent
            font: Theme.titleMedium.font
        }
        AppTextField {
            objectName: "amountField"
            Layout.fillWidth: true
            placeholderText: "输入其他金额"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            text: amount.pageModel.amountText
            onTextEdited: amount.pageModel.amountText = text
        }
    }
}
