import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// The body of a paying page: the accent band with the counterpart and the balance, the card
// with the amount (which opens the amount sheet) and the page's own rows, then the pay
// button; and the two sheets the payment uses. The whole body scrolls.
Flickable {
    id: form

    required property WalletPaymentViewModel payment
    required property color accent
    required property string headerLabel
    required property string amountTitle
    property real avatarSize: Theme.wallet.transferAvatar
    property string buttonGlyph
    property string buttonName
    // The card's rows under the amount, each a FormRow or a separator.
    default property alias rows: rowColumn.data
    // The column of the form: the page's width, up to a comfortable reading width.
    readonly property real columnWidth: Math.min(width - 2 * Theme.spacing.lg, Theme.wallet.contentMaxWidth)
    readonly property real columnX: (width - columnWidth) / 2

    signal payClicked

    contentHeight: button.y + button.height + Theme.spacing.xl
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    PaymentHeader {
        id: header

        width: form.width
        contentWidth: form.columnWidth - 2 * Theme.spacing.sm
        accent: form.accent
        avatarSize: form.avatarSize
        label: form.headerLabel
        name: form.payment.name
        avatarUrl: form.payment.avatarUrl
        balanceText: form.payment.balanceText
    }
    Rectangle {
        id: card

        objectName: "paymentCard"
        anchors.top: header.bottom
        anchors.topMargin: -Theme.wallet.cardOverlap
        x: form.columnX
        width: form.columnWidth
        height: cardColumn.implicitHeight + 2 * Theme.spacing.lg
        radius: Theme.wallet.cardRadius
        color: Theme.wallet.card

        Column {
            id: cardColumn

            x: Theme.spacing.lg
            y: Theme.spacing.lg
            width: parent.width - 2 * Theme.spacing.lg
            spacing: Theme.spacing.sm

            AppText {
                text: form.amountTitle
                color: Theme.colors.textSecondary
                font: Theme.bodySmall.font
            }
            AmountRow {
                width: parent.width
                accent: form.accent
                amountText: form.payment.amountText
                onClicked: form.payment.showAmountInput()
            }
            Column {
                id: rowColumn

                width: parent.width
                spacing: Theme.spacing.sm
            }
        }
    }
    PayButton {
        id: button

        objectName: form.buttonName
        anchors.top: card.bottom
        anchors.topMargin: Theme.spacing.xl
        x: form.columnX
        width: form.columnWidth
        accent: form.accent
        glyph: form.buttonGlyph
        text: form.payment.payLabel
        busy: form.payment.submitting
        enabled: form.payment.canPay
        onClicked: form.payClicked()
    }

    AmountKeypadSheet {
        keypad: form.payment.amountKeypad
        accent: form.accent
    }
    PayPasswordSheet {
        dialog: form.payment.payDialog
    }
}
