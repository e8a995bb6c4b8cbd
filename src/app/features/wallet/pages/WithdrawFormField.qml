pragma ComponentBehavior: Bound

import QtQuick
import Lanmere.Core
import Lanmere.Kit
import Lanmere.Wallet

// One payee field of the selected method: its label over a text field (filtered by its type in
// the view model) or, for a select field, a box that opens its options; its message under it
// after a submit. Everything the server gave is shown as plain text.
Column {
    id: field

    required property WithdrawViewModel pageModel
    required property int index
    required property string kind
    required property string label
    required property string hint
    required property int maxLength
    required property var options
    required property string value
    required property string error

    width: parent ? parent.width : 0
    spacing: Theme.spacing.xs

    AppText {
        width: parent.width
        text: field.label
        color: Theme.walletHome.caption
        font: Theme.bodySmall.font
        elide: Text.ElideRight
    }
    AppTextField {
        objectName: "withdrawField" + field.index
        width: parent.width
        visible: field.kind !== "select"
        outlined: field.error.length > 0
        placeholderText: field.hint
        Accessible.name: field.label
        maximumLength: field.maxLength >= 0 ? field.maxLength : 32767
        inputMethodHints: field.kind === "digits" ? Qt.ImhDigitsOnly : Qt.ImhNone
        text: field.value
        onTextEdited: {
            const kept = field.pageModel.setFieldValue(field.index, text)
            if (kept !== text)
                text = kept
        }
        onAccepted: field.pageModel._submit()
    }
    AppListRow {
        id: select

        objectName: "withdrawSelect" + field.index
        width: parent.width
        visible: field.kind === "select"
        enabled: field.options.length > 0
        text: field.label
        color: Theme.colors.control
        implicitHeight: Theme.spacing.xxl + Theme.spacing.xs
        onClicked: menu.openFor(select, Qt.point(0, select.height), true)

        contentItem: Item { // qmllint disable deferred-property-id
            AppText {
                objectName: "withdrawSelectValue" + field.index
                anchors.left: parent.left
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                text: field.value.length > 0 ? field.value : field.hint
                color: field.value.length > 0 ? Theme.colors.textPrimary : Theme.colors.textSecondary
                elide: Text.ElideRight
            }
            AppIcon {
                id: chevron

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.spacing.xl
                height: Theme.spacing.xl
                glyph: "keyboard_arrow_down"
                color: Theme.walletHome.caption
            }
        }

        AppMenu {
            id: menu

            objectName: "withdrawSelectMenu" + field.index

            Repeater {
                model: field.options

                AppMenuItem {
                    required property string modelData
                    required property int index

                    objectName: "withdrawOption" + field.index + "_" + index
                    text: modelData
                    onTriggered: field.pageModel.chooseOption(field.index, modelData)
                }
            }
        }
    }
    AppText {
        objectName: "withdrawFieldError" + field.index
        width: parent.width
        visible: field.error.length > 0
        text: field.error
        color: Theme.walletHome.fieldError
        font: Theme.bodySmall.font
        wrapMode: Text.Wrap
    }
}
