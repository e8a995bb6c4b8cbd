pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import app

// A modal dialog: a title, a plain text and a row of buttons, the last one focused. Esc and
// a click beside it close it (as rejected) only when it is dismissible.
Dialog {
    id: dialog

    property string message
    property var buttons: []
    property bool dismissible: true

    signal chosen(int index)

    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 48 : 420)
    modal: true
    padding: 24
    topPadding: 16
    closePolicy: dismissible ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    onOpened: buttonRow.focusLast()

    background: Rectangle {
        color: Theme.dialogBackground
        radius: Theme.dialogRadius
    }

    header: AppText {
        visible: text.length > 0
        text: dialog.title
        font: Theme.titleLarge.font
        wrapMode: Text.Wrap
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
    }

    contentItem: AppText {
        text: dialog.message
        wrapMode: Text.Wrap
    }

    footer: RowLayout {
        id: buttonRow

        function focusLast() {
            if (repeater.count > 0)
                repeater.itemAt(repeater.count - 1).forceActiveFocus(Qt.TabFocusReason)
        }

        spacing: 8

        Item {
            Layout.fillWidth: true
        }
        Repeater {
            id: repeater

            model: dialog.buttons

            AppTextButton {
                required property int index
                required property string modelData

                objectName: "dialogButton" + index
                Layout.bottomMargin: 16
                Layout.rightMargin: index === repeater.count - 1 ? 16 : 0
                text: modelData
                onClicked: dialog.chosen(index)
            }
        }
    }
}
