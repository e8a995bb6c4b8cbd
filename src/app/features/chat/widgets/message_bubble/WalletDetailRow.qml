import QtQuick
import Lanmere.Core
import Lanmere.Kit

// A label and its value on one line of a wallet sheet, a divider under it unless it is last.
Item {
    id: row

    property string label
    property string value
    property color valueColor: Theme.colors.textPrimary
    property bool divided: true

    width: parent ? parent.width : implicitWidth
    implicitHeight: 48
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value

    AppText {
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.colors.textSecondary
        font: Theme.bodyMedium.font
    }

    AppText {
        objectName: "detailValue"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, row.width * 0.65)
        horizontalAlignment: Text.AlignRight
        text: row.value
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: row.valueColor
        font: Theme.bodyMedium.font
    }

    RowDivider {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: row.divided
    }
}
