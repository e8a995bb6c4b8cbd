import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A file over the server's limit: the orange warning, the kind "过大", the size against the
// limit, what to do instead, and "我知道了" across the dialog.
AppDialog {
    id: dialog

    property string text
    property string hint

    buttons: [{ text: "我知道了", role: "accept", name: "sizeDialogOk" }]
    header: Item {}

    footer: Item {
        implicitHeight: okButton.implicitHeight + Theme.spacing.xl

        PrimaryButton {
            id: okButton

            objectName: "sizeDialogOk"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacing.xl
            anchors.rightMargin: Theme.spacing.xl
            text: "我知道了"
            Accessible.name: text
            onClicked: dialog.choose(0)
        }
    }

    onOpened: okButton.forceActiveFocus(Qt.TabFocusReason)

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spacing.md

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.attachments.warningCircle
            height: width
            radius: width / 2
            color: Theme.attachments.warningFill

            AppIcon {
                anchors.centerIn: parent
                width: Theme.attachments.warningIcon
                height: width
                glyph: "warning_outline"
                color: Theme.attachments.warning
            }
        }
        AppText {
            objectName: "sizeDialogTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.title
            font: Theme.titleLarge.font
        }
        AppText {
            objectName: "sizeDialogText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.text
        }
        AppText {
            objectName: "sizeDialogHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.hint
            color: Theme.colors.textSecondary
            font: Theme.bodySmall.font
        }
    }
}
