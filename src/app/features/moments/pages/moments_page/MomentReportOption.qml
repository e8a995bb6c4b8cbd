import QtQuick
import Lanmere.Core
import Lanmere.Kit

// One reason of the report dialog: its label over a hairline; a tap anywhere on the row picks it.
AppListRow {
    id: row

    required property string label
    property bool isDark: Theme.dark

    implicitHeight: Theme.moments.reportOptionHeight
    text: row.label

    contentItem: Item {
        AppText {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            elide: Text.ElideRight
            font: Theme.moments.reportOption.font
            color: Theme.moments.reportOption.color
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.moments.dividerWidth
            color: Theme.moments.divider
        }
    }
}
