pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The method picker: one row per enabled method, the selected one checked; choosing one
// closes it. Without an enabled method it says why; while the methods load, it shows so.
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
        Item {
            width: parent.width
            height: 72
            visible: sheet.pageModel.methodsLoading

            AppSpinner {
                objectName: "withdrawMethodsLoading"
                anchors.centerIn: parent
            }
        }
        AppEmptyState {
            objectName: "withdrawMethodsNotice"
            width: parent.width
            visible: sheet.pageModel.methodsNotice.length > 0
            text: sheet.pageModel.methodsNotice
            failed: sheet.pageModel.methodsFailed
        }
        Repeater {
            model: sheet.pageModel.methods

            WithdrawMethodItem {
                id: item

                required property withdrawMethodRow modelData

                objectName: "withdrawOption" + modelData.index
                width: parent.width
                leftPadding: Theme.spacing.lg
                rightPadding: Theme.spacing.lg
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
