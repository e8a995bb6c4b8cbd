import QtQuick
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// Sending points to the other user of a private conversation; pops the transfer the server
// made, nothing when left any other way.
AppPage {
    id: root

    required property string receiverId
    required property string name
    required property var avatar

    objectName: "transferPage"
    viewModel: pageModel
    title: "转账"
    centerTitle: true
    color: Theme.wallet.pageBackground
    topBarColor: Theme.wallet.transferAccent
    titleColor: Theme.wallet.onAccent

    TransferViewModel {
        id: pageModel

        objectName: "transferViewModel"
        receiverId: root.receiverId
        name: root.name
        avatar: root.avatar
    }

    PaymentForm {
        anchors.fill: parent
        payment: pageModel
        accent: Theme.wallet.transferAccent
        headerLabel: "转账给"
        amountTitle: "转账金额"
        buttonGlyph: "send"
        buttonName: "transferButton"
        onPayClicked: pageModel._transfer()

        RowDivider {}
        FormRow {
            width: parent.width
            glyph: "edit"
            stretch: true

            AppTextField {
                objectName: "remarkField"
                Layout.fillWidth: true
                filled: false
                placeholderText: "添加转账说明"
                text: pageModel.remark
                onTextEdited: pageModel.remark = text
            }
        }
    }
}
