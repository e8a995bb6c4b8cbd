import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The method chooser: the selected method in a box drawn in the accent, or "请选择提现方式"; a
// click opens the picker.
Rectangle {
    id: box

    required property WithdrawViewModel pageModel

    signal pickRequested

    width: parent ? parent.width : 0
    height: box.pageModel.hasSelection ? chosen.implicitHeight : empty.implicitHeight
    radius: Theme.walletHome.tileRadius
    color: "transparent"
    border.width: box.pageModel.hasSelection ? Theme.walletHome.selectedBorder : 1
    border.color: box.pageModel.hasSelection ? Theme.walletHome.accent : Theme.walletHome.outline

    WithdrawMethodItem {
        id: chosen

        objectName: "withdrawMethodDropdown"
        anchors.fill: parent
        visible: box.pageModel.hasSelection
        method: box.pageModel.selectedMethod
        trailingGlyph: "keyboard_arrow_down"
        onClicked: box.pickRequested()
    }
    AppListRow {
        id: empty

        objectName: "withdrawMethodEmpty"
        anchors.fill: parent
        visible: !box.pageModel.hasSelection
        implicitHeight: Theme.walletHome.iconTile + 2 * Theme.spacing.sm
        text: "请选择提现方式"
        onClicked: box.pickRequested()

        contentItem: RowLayout { // qmllint disable deferred-property-id
            spacing: Theme.spacing.md

            AppIcon {
                Layout.preferredWidth: Theme.spacing.xl
                Layout.preferredHeight: Theme.spacing.xl
                glyph: "account_balance_wallet"
                color: Theme.walletHome.caption
            }
            AppText {
                Layout.fillWidth: true
                text: "请选择提现方式"
                color: Theme.walletHome.caption
            }
            AppIcon {
                Layout.preferredWidth: Theme.spacing.xl
                Layout.preferredHeight: Theme.spacing.xl
                glyph: "keyboard_arrow_down"
                color: Theme.walletHome.caption
            }
        }
    }
}
