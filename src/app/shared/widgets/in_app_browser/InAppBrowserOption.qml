import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One option of the browser's more sheet: a 24-point icon in the accent colour and the label.
AppListRow {
    id: row

    property string glyph

    implicitHeight: Theme.spacing.xxl * 2

    contentItem: Item {
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: Theme.spacing.lg
            spacing: Theme.spacing.md

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.inAppBrowser.optionIconSize
                height: width
                glyph: row.glyph
                color: Theme.inAppBrowser.accent
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: row.text
                font: Theme.inAppBrowser.option.font
                color: Theme.inAppBrowser.option.color
            }
        }
    }
}
