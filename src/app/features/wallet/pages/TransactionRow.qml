import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// One ledger entry: its kind's icon and label, the remark under it, the amount over the time.
AppListRow {
    id: row

    required property int index
    required property string label
    required property string glyph
    required property string tone
    required property string remark
    required property string amount
    required property string amountTone
    required property string time

    objectName: "transactionRow" + index
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(Theme.walletHome.iconTile, texts.implicitHeight) + 2 * Theme.spacing.md
    leftPadding: Theme.spacing.lg
    rightPadding: Theme.spacing.lg
    text: label + " " + amount

    contentItem: RowLayout { // qmllint disable deferred-property-id
        spacing: Theme.spacing.md

        WalletIconTile {
            glyph: row.glyph
            tone: row.tone
        }
        Column {
            id: texts

            Layout.fillWidth: true

            AppText {
                width: parent.width
                text: row.label
                font: Theme.bodyLarge.font
                elide: Text.ElideRight
            }
            AppText {
                width: parent.width
                visible: row.remark.length > 0
                text: row.remark
                color: Theme.walletHome.caption
                font: Theme.bodySmall.font
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        Column {
            Layout.alignment: Qt.AlignVCenter

            AppText {
                objectName: "transactionAmount" + row.index
                anchors.right: parent.right
                text: row.amount
                color: row.amountTone.length > 0 ? Theme.walletHome.tone(row.amountTone) : Theme.colors.textPrimary
                font: Theme.titleSmall.font
            }
            AppText {
                objectName: "transactionTime" + row.index
                anchors.right: parent.right
                text: row.time
                color: Theme.walletHome.caption
                font: Theme.bodySmall.font
            }
        }
    }
}
