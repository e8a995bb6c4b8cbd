pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The method picker: one row per enabled method, the selected one checked; choosing one
// closes it. Without an enabled method it holds only its title.
AppBottomSheet {
    id: sheet

    required property WithdrawViewModel pageModel

    objectName: "withdrawMethodSheet"
    title: "选择提现方式"

    headerContent: AppText {
        objectName: "withdrawSheetTitle"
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

        RowDivider {}
        Repeater {
            model: sheet.pageModel.methods

            WithdrawMethodItem {
                id: item

                required property withdrawMethodRow modelData

                objectName: "withdrawOption" + modelData.index
                width: parent.width
                method: modelData
                trailingGlyph: modelData.selected ? "check_circle_outline" : ""
                trailingColor: Theme.walletHome.accent
                onClicked: {
                    sheet.pageModel.selectMethod(item.modelData.index)
                    sheet.close()
                }
            }
        }
    }
}
