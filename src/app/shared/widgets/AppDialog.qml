pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lanmere.Core
import Lanmere.Kit

// A modal dialog over a scrim: a title, a plain message, any content below it (the default
// property) and a row of buttons. A button is a text or { text, role, name, enabled, busy }
// with the role "accept", "reject" or "destructive" (in red); a chosen button reports its
// index and, with `closeOnChoice`, closes the dialog as accepted (accept, destructive) or
// rejected. Opening focuses the content, else the accept button (else the reject one, else
// the last); Esc and a click beside it reject it only when it is dismissible.
Dialog {
    id: dialog

    property string message
    property var buttons: []
    property bool dismissible: true
    property bool closeOnChoice: true
    // Lines the message shows at most, its end elided; 0 for all of them.
    property int messageMaximumLineCount: 0
    // The screens under the dialog layer, for a dialog that blurs what it covers.
    property Item backdropSource: null
    default property alias content: body.data

    signal chosen(int index)

    function button(index: int): var {
        const entry = dialog.buttons[index]
        return typeof entry === "string" ? { text: entry, role: "", name: "", enabled: true, busy: false } : entry
    }

    function choose(index: int) {
        const entry = dialog.button(index)
        if (entry.enabled === false || entry.busy === true)
            return
        dialog.chosen(index)
        if (!dialog.closeOnChoice)
            return
        if (entry.role === "reject")
            dialog.reject()
        else if (entry.role === "accept" || entry.role === "destructive")
            dialog.accept()
    }

    // The accept button, else the reject one (never a destructive one), else the last.
    function defaultIndex(): int {
        for (const role of ["accept", "reject"]) {
            for (let i = 0; i < dialog.buttons.length; ++i) {
                if (dialog.button(i).role === role)
                    return i
            }
        }
        return dialog.buttons.length - 1
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * Theme.spacing.xl : 420)
    modal: true
    padding: Theme.spacing.xl
    topPadding: Theme.spacing.lg
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    onOpened: {
        const first = repeater.itemAt(dialog.defaultIndex())
        if (first && body.children.length === 0)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    enter: Transition {
        NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: Motion.duration(200); easing.type: Easing.OutBack }
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Motion.duration(200) }
    }

    Overlay.modal: Rectangle {
        color: Theme.colors.scrim
    }

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.dialogRadius
        border.width: 1
        border.color: Theme.colors.outline
    }

    header: AppText {
        visible: text.length > 0
        text: dialog.title
        font: Theme.titleLarge.font
        wrapMode: Text.Wrap
        leftPadding: Theme.spacing.xl
        rightPadding: Theme.spacing.xl
        topPadding: Theme.spacing.xl
    }

    // Placed by hand: a positioner here loops on polish when the content's height follows its
    // width (wrapped text, a field).
    contentItem: Item { // qmllint disable deferred-property-id
        implicitHeight: body.y + body.implicitHeight

        AppText {
            id: messageText

            objectName: "dialogMessage"
            width: parent.width
            visible: text.length > 0
            text: dialog.message
            wrapMode: Text.Wrap
            elide: Text.ElideRight

            Binding on maximumLineCount {
                when: dialog.messageMaximumLineCount > 0
                value: dialog.messageMaximumLineCount
            }
        }
        Item {
            id: body

            y: !messageText.visible ? 0 : messageText.implicitHeight + (children.length > 0 ? Theme.spacing.md : 0)
            width: parent.width
            height: implicitHeight
            implicitHeight: children.length > 0 ? children[0].implicitHeight : 0
        }
    }

    footer: RowLayout {
        spacing: Theme.spacing.sm

        Item {
            Layout.fillWidth: true
        }
        Repeater {
            id: repeater

            model: dialog.buttons.length

            AppTextButton {
                id: choice

                required property int index
                readonly property var entry: dialog.button(index)

                objectName: entry.name ? entry.name : "dialogButton" + index
                Layout.bottomMargin: Theme.spacing.lg
                Layout.rightMargin: index === repeater.count - 1 ? Theme.spacing.lg : 0
                enabled: entry.enabled !== false && entry.busy !== true
                text: entry.busy === true ? "" : entry.text
                foreground: entry.role === "destructive" ? Theme.colors.destructive : Theme.textButtonForeground
                Accessible.name: entry.text
                onClicked: dialog.choose(index)

                AppSpinner {
                    objectName: choice.objectName + "Spinner"
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    visible: choice.entry.busy === true
                }
            }
        }
    }
}
