import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The panel on which the six-digit pay password is typed before a payment: what is paid, six
// boxes and the keypad. The digits stay in `keypad` (C++); this view only counts them. The
// owner hears the sixth digit from the keypad and the close control through cancel().
Item {
    id: panel

    required property PayPasswordKeypad keypad
    property string title
    property string subtitle
    property string amount
    property bool showAmount: true

    signal cancel

    implicitWidth: 400
    implicitHeight: column.implicitHeight + Theme.spacing.xl

    Column {
        id: column

        x: Theme.spacing.xl
        width: parent.width - 2 * Theme.spacing.xl
        spacing: Theme.spacing.md

        Item {
            width: parent.width
            height: closeButton.height

            IconButton {
                id: closeButton

                objectName: "payCloseButton"
                icon.source: "qrc:/app/assets/icons/close.svg"
                tip: "关闭"
                onClicked: panel.cancel()
            }
            AppText {
                objectName: "payTitle"
                anchors.centerIn: parent
                width: parent.width - 2 * closeButton.width - Theme.spacing.md
                horizontalAlignment: Text.AlignHCenter
                text: panel.title
                elide: Text.ElideRight
                color: Theme.colors.textPrimary
                font.pixelSize: Theme.titleMedium.size
                font.weight: Font.Bold
            }
        }
        GradientNameText {
            objectName: "payAmount"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width)
            visible: panel.showAmount
            text: panel.amount
            font.pixelSize: Theme.wallet.amountSize
            font.weight: Font.Bold
            startColor: Theme.wallet.gradientStart
            endColor: Theme.wallet.gradientEnd
            maximumLineCount: 1
            elide: true
        }
        AppText {
            objectName: "paySubtitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: panel.subtitle
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.colors.textSecondary
            font: Theme.bodySmall.font
        }
        PasswordBoxRow {
            objectName: "payBoxes"
            anchors.horizontalCenter: parent.horizontalCenter
            filledCount: panel.keypad.filledCount
            length: panel.keypad.length
        }
        Item { width: 1; height: Theme.spacing.sm }
        WalletKeypad {
            objectName: "payKeypad"
            width: parent.width
            takesKeys: true
            onKeyPressed: key => panel.keypad.press(key)
        }
    }
}
