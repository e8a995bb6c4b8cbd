pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The method picker: one row per method, the selected one marked; choosing one closes it.
AppBottomSheet {
    id: sheet

    required property RechargeViewModel pageModel

    objectName: "rechargeMethodSheet"
    title: "选择充值方式"
    radius: Theme.recharge.sheetRadius

    headerContent: AppText {
        objectName: "methodSheetTitle"
        width: parent.width
        topPadding: Theme.spacing.md
        bottomPadding: Theme.spacing.sm
        horizontalAlignment: Text.AlignHCenter
        text: sheet.title
        font: Theme.titleMedium.font
    }

    Column {
        width: parent.width
        bottomPadding: Theme.spacing.lg

        Repeater {
            model: sheet.pageModel.methods

            RechargeMethodItem {
                id: item

                required property rechargeMethodRow modelData

                objectName: "methodOption" + modelData.index
                width: parent.width
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
                method: modelData
                highlighted: modelData.selected
                trailingGlyph: modelData.selected ? "check" : ""
                trailingColor: Theme.recharge.accent
                onClicked: {
                    sheet.pageModel.selectMethod(item.modelData.index)
                    sheet.close()
                }
            }
        }
    }
}
