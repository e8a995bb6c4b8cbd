import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A reload failed while requests are shown: a red strip under them.
Rectangle {
    id: root

    property string text

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.sm
    radius: Theme.contacts.inlineErrorRadius
    color: Theme.contacts.failureTint

    Row {
        id: row

        x: Theme.spacing.md
        y: Theme.spacing.sm
        width: parent.width - 2 * x
        spacing: Theme.spacing.sm

        AppIcon {
            id: icon

            width: 16
            height: 16
            glyph: "info_outline"
            color: Theme.contacts.failure
        }
        AppText {
            objectName: "inlineErrorText"
            width: parent.width - icon.width - parent.spacing
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: "刷新失败：" + root.text
            font: Theme.contacts.inlineError.font
            color: Theme.contacts.inlineError.color
        }
    }
}
